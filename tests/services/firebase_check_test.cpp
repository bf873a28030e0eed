// The analytics SDK's dependency check, which answers on a worker thread whenever it likes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "platform/Services.h"
#include "services/FirebaseManager.h"

namespace {

using game::FirebaseManager;

// Holds the check's completion until the test answers it from a thread of its own.
class SlowAnalytics : public platform::AnalyticsSdk {
 public:
  std::function<void(bool)> pending;
  bool debugLog = false;
  void LogEvent(const std::string&, const std::vector<platform::AnalyticsParam>&) override {}
  void SetUserProperty(const std::string&, const std::string&) override {}
  void CheckAndFixDependencies(std::function<void(bool)> done) override { pending = std::move(done); }
  void SetLogLevelDebug() override { debugLog = true; }
  void answerFromWorker(bool available) {
    std::thread([done = std::move(pending), available] { done(available); }).join();
  }
};

class FirebaseCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Services::Reset();
    auto sdk = std::make_unique<SlowAnalytics>();
    analytics = sdk.get();
    platform::Services::Get().analytics = std::move(sdk);
  }
  void TearDown() override { platform::Services::Reset(); }
  // A fresh manager whose Start has asked for the check.
  FirebaseManager* start() {
    FirebaseManager::Instance = nullptr;
    auto* manager = engine::GameObject::Create("FirebaseManager")->AddComponent<FirebaseManager>();
    frame();
    EXPECT_TRUE(analytics->pending);
    EXPECT_TRUE(manager->firebaseIniting);
    return manager;
  }
  void frame() { engine.RunFrame(1.0f / 60.0f); }
  engine::Engine engine;
  SlowAnalytics* analytics = nullptr;
};

TEST_F(FirebaseCheckTest, TheAnswerSetsTheFlagsOnTheMainThread) {
  for (bool available : {true, false}) {
    SCOPED_TRACE(available ? "available" : "not available");
    analytics->debugLog = false;
    FirebaseManager* manager = start();
    analytics->answerFromWorker(available);
    frame();
    EXPECT_FALSE(manager->firebaseIniting);
    EXPECT_EQ(manager->fireBaseReady, available);
    EXPECT_EQ(manager->configChecked, !available);
    EXPECT_EQ(analytics->debugLog, available);
    engine::DestroyImmediate(manager->gameObject());
  }
}

// Quitting during start-up: the check answers after the component is gone (asan reports a write
// into freed memory if the answer reaches the component).
TEST_F(FirebaseCheckTest, AnAnswerAfterTheComponentIsGoneTouchesNothingOfIt) {
  engine::Ref<FirebaseManager> manager = start();
  engine::DestroyImmediate(manager->gameObject());
  ASSERT_FALSE(manager);
  analytics->answerFromWorker(true);
  frame();
  EXPECT_FALSE(analytics->debugLog);
}

}  // namespace
