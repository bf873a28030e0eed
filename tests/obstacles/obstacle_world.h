#pragma once
// A world with the authored puzzle, chest and animation content loaded, animators running, and a bare
// runner whose state shows what the puzzles did to it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameComponents.h"
#include "core/GameContent.h"
#include "engine/Engine.h"
#include "engine/Modules.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/scene/Template.h"
#include "runner/InputMove.h"

namespace test {

class ObstacleWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterEngineComponents();
    game::RegisterGameComponents();
    engine::InstallAnimation(engine, {});
    std::vector<std::string> errors;
    const auto dir = game::GameContent::Dir();
    engine::AnimationLibrary::Get().LoadDirectory(dir / "animations", errors);
    for (const char* folder : {"obstacles", "rewards"})
      engine::TemplateLibrary::Get().LoadDirectory(dir / "templates" / folder, errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    runner = engine::GameObject::Create("Runner")->AddComponent<game::InputMove>();
  }

  engine::GameObject* spawn(const std::string& name) {
    engine::GameObject* go = engine::TemplateLibrary::Get().Instantiate(name);
    EXPECT_NE(go, nullptr) << name;
    return go;
  }

  void runSeconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) engine.RunFrame(1.0f / 60.0f);
  }

  engine::Engine engine;
  game::InputMove* runner = nullptr;
};

}  // namespace test
