// Start-up: the gameplay scene opened without the start scene goes through it first; objects kept
// only by test builds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DataManager.h"
#include "core/DontDestroy.h"
#include "core/GameManager.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "support/Harness.h"

using namespace game;

namespace {

TEST(Startup, GameplayFirstLoadsTheStartSceneAndComesBack) {
  const char* saved = app::App::firstScene;
  app::App::firstScene = "gameplay";
  {
    test::Harness game;
    // The pointer is tested before isLoad is read through it, and waiting for
    // GameManager::instance too lets the caption check below dereference it.
    ASSERT_TRUE(game.runUntil([] { return DataManager::Instance && DataManager::Instance->isLoad && GameManager::instance; }, 5.0));
    game.step(3);
    std::vector<std::string> loads;
    for (auto& line : game.traceLines())
      if (line["event"] == "scene_load") loads.push_back(line["name"]);
    // The whole list is compared in order, so a missing, extra or swapped load fails; gameplay
    // stands twice because it is opened directly, then again after Start.
    EXPECT_EQ(loads, (std::vector<std::string>{"gameplay", "Start", "gameplay"}));
    EXPECT_EQ(GameManager::instance->txtLevel->text, "LEVEL 1") << "the level is prepared once the record is there";
  }
  app::App::firstScene = saved;
}

TEST(Startup, DontDestroyKeepsObjectsOnlyInTestBuilds) {
  engine::Engine engine;
  engine::SceneManager::Register("Next", [] {});
  auto make = [](bool isTest) {
    auto* g = engine::GameObject::Create(isTest ? "KeptForTests" : "Removed");
    // Switched off before the component is added, so that isTest is set by the time Awake runs.
    g->SetActive(false);
    g->AddComponent<DontDestroy>()->isTest = isTest;
    // Taken before activation, which may destroy the object; the Ref then tests false where the
    // raw pointer would dangle.
    engine::Ref<engine::GameObject> ref(g);
    g->SetActive(true);  // Awake
    return ref;
  };
  engine::Ref<engine::GameObject> kept = make(true), removed = make(false);
  // No frame has run yet, so the removal must happen within SetActive itself.
  EXPECT_FALSE(removed) << "removed at once";
  engine.LoadSceneNow("Next");
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_TRUE(kept) << "survives the scene load";
}

}  // namespace
