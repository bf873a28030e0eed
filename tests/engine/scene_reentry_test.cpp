// Lifecycle calls that destroy, move or claim things from inside other lifecycle calls: every hook runs
// once, nothing is skipped, nothing lives on after its destroy hooks. Run under the asan preset too.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "lifecycle_log.h"

using namespace engine;
using lifecycle::Count;
using lifecycle::g_log;
using lifecycle::Logger;

namespace {

// Runs the given action from one of its hooks.
class Hooked : public Component {
 public:
  std::function<void(Hooked&)> onAwake, onDisable, onDestroy;
  void Awake() override {
    g_log.push_back("H.Awake");
    if (onAwake) onAwake(*this);
  }
  void OnDisable() override {
    g_log.push_back("H.OnDisable");
    if (onDisable) onDisable(*this);
  }
  void OnDestroy() override {
    g_log.push_back("H.OnDestroy");
    if (onDestroy) onDestroy(*this);
  }
};

class ReentryTest : public lifecycle::LogFixture {};

// Destroying a component whose destroy hooks destroy its own object: each hook once, then both gone.
TEST_F(ReentryTest, ComponentDestroyThatDestroysItsObjectFromItsHooks) {
  const std::vector<void (*)(Hooked&)> setups = {
      [](Hooked& h) { h.onDisable = [](Hooked& self) { DestroyImmediate(self.gameObject()); }; },
      [](Hooked& h) { h.onDestroy = [](Hooked& self) { DestroyImmediate(self.gameObject()); }; },
  };
  for (size_t i = 0; i < setups.size(); ++i) {
    SCOPED_TRACE(i == 0 ? "from OnDisable" : "from OnDestroy");
    g_log.clear();
    GameObject* g = GameObject::Create("g");
    auto* h = g->AddComponent<Hooked>();
    g->AddComponent<Logger>();
    setups[i](*h);
    Ref<GameObject> object = g;
    DestroyImmediate(h);
    EXPECT_FALSE(object);
    EXPECT_EQ(Count("H.OnDisable"), 1);
    EXPECT_EQ(Count("H.OnDestroy"), 1);
    EXPECT_EQ(Count("A.OnDestroy"), 1);
    frame();
    EXPECT_EQ(Count("A.Update"), 0);
  }
}

// A component that destroys itself in Awake leaves the next one of its object to wake in turn.
TEST_F(ReentryTest, ActivationReachesTheComponentAfterOneThatDestroyedItself) {
  GameObject* g = GameObject::Create("g");
  g->SetActive(false);
  g->AddComponent<Hooked>()->onAwake = [](Hooked& self) { DestroyImmediate(&self); };
  g->AddComponent<Logger>()->id = "B";
  g->SetActive(true);
  frame();
  EXPECT_EQ(g_log, (std::vector<std::string>{"H.Awake", "H.OnDestroy", "B.Awake", "B.OnEnable", "B.Start", "B.Update", "B.Late"}));
}

// A single instance that keeps itself across loads, as the game's services do.
class Keeper : public Component {
 public:
  static inline Ref<Keeper> Ins;
  void Awake() override {
    if (ClaimSingleInstance(Ins, this)) DontDestroyOnLoad(gameObject());
  }
};

// A duplicate single instance destroys its object in Awake; its next sibling still wakes.
TEST_F(ReentryTest, ActivationReachesTheSiblingAfterADuplicateSingleInstance) {
  Keeper::Ins = nullptr;
  GameObject::Create("first")->AddComponent<Keeper>();
  GameObject* holder = GameObject::Create("holder");
  holder->SetActive(false);
  Ref<GameObject> duplicate = GameObject::Create("duplicate", &holder->transform());
  duplicate->AddComponent<Keeper>();
  GameObject* sibling = GameObject::Create("sibling", &holder->transform());
  sibling->AddComponent<Logger>()->id = "S";
  holder->SetActive(true);
  EXPECT_FALSE(duplicate);
  EXPECT_TRUE(sibling->activeInHierarchy());
  EXPECT_EQ(g_log, (std::vector<std::string>{"S.Awake", "S.OnEnable"}));
}

// A child moved out of a tree from the tree's destroy hooks (a pool taking it back) is destroyed with
// the tree, and nothing moves into a tree that is going.
TEST_F(ReentryTest, ATreeBeingDestroyedNeitherGivesUpNorTakesInObjects) {
  GameObject* outside = GameObject::Create("outside");
  GameObject* root = GameObject::Create("root");
  Ref<GameObject> child = GameObject::Create("child", &root->transform());
  child->AddComponent<Logger>()->id = "C";
  Ref<GameObject> newcomer = GameObject::Create("newcomer");
  root->AddComponent<Hooked>()->onDisable = [&](Hooked&) {
    child->transform().SetParent(&outside->transform());
    newcomer->transform().SetParent(&root->transform());
  };
  frame();
  g_log.clear();
  DestroyImmediate(root);
  EXPECT_FALSE(child);
  ASSERT_TRUE(newcomer);
  EXPECT_EQ(newcomer->parent(), nullptr);
  EXPECT_EQ(outside->transform().childCount(), 0);
  frame();
  EXPECT_EQ(Count("C.OnDestroy"), 1);
  EXPECT_EQ(Count("C.Update"), 0);
}

class CallsBaseUpdate : public Component {
 public:
  int updates = 0, lateUpdates = 0, fixedUpdates = 0;
  void Update() override {
    Component::Update();
    ++updates;
  }
  void LateUpdate() override {
    Component::LateUpdate();
    ++lateUpdates;
  }
  void FixedUpdate() override {
    Component::FixedUpdate();
    ++fixedUpdates;
  }
};

class DerivedKeepsTheHooks : public CallsBaseUpdate {};

// An override that also calls the base hook keeps getting called, and so does a class inheriting it.
TEST_F(ReentryTest, AnOverrideCallingTheBaseHookStaysSubscribed) {
  auto* direct = GameObject::Create("a")->AddComponent<CallsBaseUpdate>();
  ComponentRegistry::Register<DerivedKeepsTheHooks>("DerivedKeepsTheHooks");
  auto* made = static_cast<CallsBaseUpdate*>(
      GameObject::Create("b")->AddComponent(ComponentRegistry::Create("DerivedKeepsTheHooks")));
  for (int i = 0; i < 6; ++i) frame();  // 0.1 s: five fixed steps
  for (CallsBaseUpdate* c : {direct, made}) {
    EXPECT_EQ(c->updates, 6);
    EXPECT_EQ(c->lateUpdates, 6);
    EXPECT_EQ(c->fixedUpdates, 5);
  }
}

// A scene built from a template: the object that keeps itself across loads is kept alone, once.
TEST_F(ReentryTest, KeepingOneObjectOfATemplateSceneKeepsOnlyThatObject) {
  Keeper::Ins = nullptr;
  ComponentRegistry::Register<Keeper>("ReentryKeeper");
  std::vector<std::string> errors;
  TemplateLibrary::Get().Add(nlohmann::json::parse(R"({"name": "ReentryScene", "children": [
      {"name": "Kept", "components": [{"type": "ReentryKeeper"}]},
      {"name": "Level"}, {"name": "Hidden", "active": false}]})"),
                             "reentry.json", errors);
  ASSERT_TRUE(errors.empty());
  SceneManager::Register("reentry", [] { TemplateLibrary::Get().InstantiateAsRoots("ReentryScene"); });
  for (int i = 0; i < 3; ++i) engine.LoadSceneNow("reentry");
  std::vector<std::string> kept, active;
  for (auto& r : engine.persistentScene()->roots()) kept.push_back(r->name());
  for (auto& r : engine.activeScene()->roots()) active.push_back(r->name() + (r->activeSelf() ? "" : " (off)"));
  EXPECT_EQ(kept, (std::vector<std::string>{"Kept"}));
  EXPECT_EQ(active, (std::vector<std::string>{"Level", "Hidden (off)"}));
}

}  // namespace
