// The first level's drag hint: a hand sweeps sideways over the running screen until the first drag,
// taps do not dismiss it, and later levels never show it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "runner/InputMove.h"
#include "support/Harness.h"

namespace {

// The hint's parts, found under the running screen once that is up; nullptr before.
engine::GameObject* Part(const char* path) {
  engine::GameObject* hint = engine::GameObject::Find("DragHint");
  engine::Transform* part = hint ? hint->transform().Find(path) : nullptr;
  return part ? part->gameObject() : nullptr;
}
engine::GameObject* Hand() { return Part("Hint/Hand"); }

bool Shown(const char* path) {
  engine::GameObject* part = Part(path);
  return part && part->activeInHierarchy();
}
// The whole hint comes and goes together: the hand and its label.
bool HandShown() { return Shown("Hint/Hand"); }
bool LabelShown() { return Shown("Hint/Label"); }

bool Running() { return game::InputMove::instance && !game::InputMove::instance->isStart; }

TEST(DragHint, SweepsOnTheFirstLevelUntilTheFirstDrag) {
  test::HarnessOptions o;
  o.script = R"([{"at": 6.0, "tap": [0.5, 0.3]}, {"at": 8.0, "tap": [0.3, 0.3]},
                 {"at": 10.0, "drag": {"from": [0.5, 0.3], "to": [0.6, 0.3], "seconds": 0.3}}])";
  test::Harness h(o);
  ASSERT_TRUE(h.runUntil(Running, 10.0));
  h.step(2);
  ASSERT_TRUE(HandShown());
  EXPECT_TRUE(LabelShown());
  auto x = [] { return Hand()->GetComponent<engine::RectTransform>()->anchoredPosition.x; };
  float before = x();
  h.step(20);
  EXPECT_GT(std::fabs(x() - before), 50.0f) << "the hand moves sideways";

  ASSERT_TRUE(h.runUntil([] { return engine::Time::unscaledTime > 9.0; }, 10.0));
  EXPECT_TRUE(HandShown()) << "a tap is not a drag";
  ASSERT_TRUE(h.runUntil([] { return engine::Time::unscaledTime > 10.5; }, 10.0));
  EXPECT_FALSE(HandShown()) << "the first drag puts the hint away";
  EXPECT_FALSE(LabelShown());
  h.step(180);
  EXPECT_FALSE(HandShown());
  EXPECT_FALSE(LabelShown());
}

// The finger that starts the level may go straight on to steer without lifting: that drag counts,
// though it was pressed before the hint showed.
TEST(DragHint, ADragFromTheStartingPressPutsItAway) {
  test::HarnessOptions o;
  o.script = R"([{"at": 6.0, "drag": {"from": [0.5, 0.3], "to": [0.8, 0.3], "seconds": 2.0}}])";
  test::Harness h(o);
  ASSERT_TRUE(h.runUntil(Running, 7.0));
  ASSERT_TRUE(h.runUntil([] { return engine::Time::unscaledTime > 8.5; }, 10.0));
  EXPECT_FALSE(HandShown());
  EXPECT_FALSE(LabelShown());
}

TEST(DragHint, LaterLevelsNeverShowIt) {
  test::HarnessOptions o;
  o.record = nlohmann::json{{"level", 1}}.dump();
  o.script = R"([{"at": 6.0, "tap": [0.5, 0.3]}])";
  test::Harness h(o);
  ASSERT_TRUE(h.runUntil(Running, 10.0));
  for (int i = 0; i < 10; ++i) {
    h.step(6);
    EXPECT_FALSE(HandShown());
    EXPECT_FALSE(LabelShown());
  }
}

}  // namespace
