// Frame order and component lifecycle, checked against an event log written by test components.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "lifecycle_log.h"

using namespace engine;
using lifecycle::g_log;
using lifecycle::Logger;

namespace {

class RoutinePhases : public Component {
 public:
  void Start() override { StartCoroutine(Run()); }
  void Update() override { g_log.push_back("Update"); }
  void LateUpdate() override { g_log.push_back("Late"); }
  Routine Run() {
    g_log.push_back("r.begin");
    co_await NextFrame{};
    g_log.push_back("r.nextframe");
    co_await FixedStep{};
    g_log.push_back("r.fixed");
    co_await EndOfFrame{};
    g_log.push_back("r.endofframe");
  }
};

class LifecycleTest : public lifecycle::LogFixture {};

TEST_F(LifecycleTest, AwakeAndEnableAtCreationStartBeforeFirstUpdate) {
  GameObject* g = GameObject::Create("g");
  g->AddComponent<Logger>();
  EXPECT_EQ(g_log, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
  g_log.clear();
  frame();  // 1/60 s: no fixed step yet (0.0167 < 0.02)
  EXPECT_EQ(g_log, (std::vector<std::string>{"A.Start", "A.Update", "A.Late"}));
  g_log.clear();
  frame();  // accumulator passes 0.02: one fixed step before Update
  EXPECT_EQ(g_log, (std::vector<std::string>{"A.Fixed", "A.Update", "A.Late"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
  GameObject* parent = GameObject::Create("p");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("c", &parent->transform());
  child->AddComponent<Logger>();
  frame();
  EXPECT_TRUE(g_log.empty());
  parent->SetActive(true);
  EXPECT_EQ(g_log, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
  g_log.clear();
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(g_log, (std::vector<std::string>{"A.OnDisable", "A.OnEnable"}));
}

TEST_F(LifecycleTest, RoutinesResumeInTheirPhase) {
  GameObject::Create("g")->AddComponent<RoutinePhases>();
  for (int i = 0; i < 3; ++i) frame();
  // Frame 1: Start runs the routine to its first wait. Frame 2: the frame wait resumes after Update;
  // the routine then waits for a fixed step, which frame 3 runs before its Update; then the end of frame 3.
  std::vector<std::string> expected = {"r.begin", "Update", "Late", "Update", "r.nextframe", "Late", "r.fixed", "Update", "Late", "r.endofframe"};
  EXPECT_EQ(g_log, expected);
}

class Countdown : public Component {
 public:
  int ticks = 0;
  bool finished = false;
  void Start() override { StartCoroutine(Run()); }
  Routine Run() {
    for (int i = 0; i < 100; ++i) {
      co_await Yielders::Get(0.1f);
      ++ticks;
    }
    finished = true;
  }
};

TEST_F(LifecycleTest, DeactivationEndsRoutinesAndTheyDoNotComeBack) {
  GameObject* g = GameObject::Create("g");
  auto* c = g->AddComponent<Countdown>();
  for (int i = 0; i < 30; ++i) frame();  // 0.5 s
  int before = c->ticks;
  EXPECT_GE(before, 4);
  g->SetActive(false);
  for (int i = 0; i < 30; ++i) frame();
  g->SetActive(true);
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_EQ(c->ticks, before);
}

TEST_F(LifecycleTest, SecondsFollowScaledTime) {
  auto* c = GameObject::Create("g")->AddComponent<Countdown>();
  Time::timeScale = 0.5f;
  for (int i = 0; i < 60; ++i) frame();  // 1 s real, 0.5 s scaled
  EXPECT_GE(c->ticks, 4);
  EXPECT_LE(c->ticks, 5);
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  GameObject* g = GameObject::Create("g");
  g->AddComponent<Logger>();
  Ref<GameObject> ref = g;
  frame();
  g_log.clear();
  Destroy(g);
  EXPECT_TRUE(ref);  // still there during this frame
  frame();
  EXPECT_FALSE(ref);
  EXPECT_EQ(g_log, (std::vector<std::string>{"A.Fixed", "A.Update", "A.Late", "A.OnDisable", "A.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyImmediateTakesChildrenAndClearsReferences) {
  GameObject* p = GameObject::Create("p");
  GameObject* c = GameObject::Create("c", &p->transform());
  Logger* l = c->AddComponent<Logger>();
  l->id = "C";
  Ref<GameObject> refChild = c;
  Ref<Logger> refComp = l;
  Ref<Transform> refTransform = &c->transform();
  g_log.clear();
  DestroyImmediate(p);
  EXPECT_FALSE(refChild);
  EXPECT_FALSE(refComp);
  EXPECT_FALSE(refTransform);
  EXPECT_EQ(g_log, (std::vector<std::string>{"C.OnDisable", "C.OnDestroy"}));
}

class SelfDestroyInUpdate : public Component {
 public:
  void Update() override { DestroyImmediate(gameObject()); }
};

TEST_F(LifecycleTest, DestroyingDuringUpdateIsSafeForOthers) {
  GameObject::Create("a")->AddComponent<SelfDestroyInUpdate>();
  GameObject* b = GameObject::Create("b");
  b->AddComponent<Logger>()->id = "B";
  g_log.clear();
  frame();
  frame();
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "B.Update"), 2);
}

// Switches other components on and off from its Update.
class Switcher : public Component {
 public:
  std::function<void()> onUpdate;
  void Update() override {
    g_log.push_back("S.Update");
    if (onUpdate) onUpdate();
  }
};

// Only the late hook: the passes it has no hook for leave it out, the late one keeps calling it.
class LateOnly : public Component {
 public:
  void LateUpdate() override { g_log.push_back("L.Late"); }
};

// The passes call components by creation order whenever they were activated, and see a switch made
// earlier in the same pass: on later in the order is called, off is not.
TEST_F(LifecycleTest, PassesKeepCreationOrderAndSeeSwitchesMadeDuringThem) {
  GameObject* a = GameObject::Create("a");
  a->SetActive(false);
  a->AddComponent<Logger>()->id = "A";
  auto* s = GameObject::Create("s")->AddComponent<Switcher>();
  GameObject::Create("l")->AddComponent<LateOnly>();
  auto* b = GameObject::Create("b")->AddComponent<Logger>();
  b->id = "B";
  auto* c = GameObject::Create("c")->AddComponent<Logger>();
  c->id = "C";
  frame();
  g_log.clear();
  s->onUpdate = [&] {
    a->SetActive(true);  // before the switcher in creation order: waits for the next frame
    b->SetEnabled(false);
    c->SetEnabled(false);
    c->SetEnabled(true);
  };
  frame();  // a fixed step falls in this frame and in the next one
  EXPECT_EQ(g_log, (std::vector<std::string>{"B.Fixed", "C.Fixed", "S.Update", "A.Awake", "A.OnEnable", "B.OnDisable", "C.OnDisable",
                                             "C.OnEnable", "C.Update", "L.Late", "C.Late"}));
  g_log.clear();
  s->onUpdate = [&] { b->SetEnabled(true); };
  frame();
  EXPECT_EQ(g_log, (std::vector<std::string>{"C.Fixed", "A.Start", "A.Update", "S.Update", "B.OnEnable", "B.Update", "C.Update",
                                             "A.Late", "L.Late", "B.Late", "C.Late"}));
}

class Single : public Component {
 public:
  static inline Ref<Single> Ins;
  void Awake() override { ClaimSingleInstance(Ins, this); }
};

TEST_F(LifecycleTest, SecondSingleInstanceDestroysItself) {
  GameObject* first = GameObject::Create("first");
  first->AddComponent<Single>();
  Ref<GameObject> second = GameObject::Create("second");
  second->AddComponent<Single>();
  EXPECT_FALSE(second);
  EXPECT_EQ(Single::Ins->gameObject(), first);
}

}  // namespace
