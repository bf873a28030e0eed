#pragma once
// A bare world for the end-of-level pieces: the data owner and the level flow as plain records (their
// objects stay inactive, so their own start-up does not run), a structure template of a chosen size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DataManager.h"
#include "core/GameComponents.h"
#include "core/GameManager.h"
#include "engine/Engine.h"
#include "engine/Modules.h"
#include "engine/scene/Template.h"

namespace test {

class IslandWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterEngineComponents();
    game::RegisterGameComponents();
    holder = engine::GameObject::Create("Owners");
    holder->SetActive(false);
    data = holder->AddComponent<game::DataManager>();
    flow = holder->AddComponent<game::GameManager>();
    game::DataManager::Instance = data;
    game::GameManager::instance = flow;
    data->buildAnimal.builds = {game::ID::House_1, game::ID::House_2, game::ID::House_3};
    for (game::ID id : data->buildAnimal.builds) data->dicPrefab[id] = {id, "T_Structure", nullptr};
  }

  // A structure of `blocks` child blocks, registered for every id of the build order.
  void structureOf(int blocks) {
    nlohmann::json children = nlohmann::json::array();
    for (int i = 0; i < blocks; ++i)
      children.push_back({{"name", "Block_" + std::to_string(i)}, {"position", {i % 4, i / 4, 0}}});
    std::vector<std::string> errors;
    engine::TemplateLibrary::Get().Add({{"name", "T_Structure"}, {"children", children}}, "test.json", errors);
    ASSERT_TRUE(errors.empty());
  }

  void runSeconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) engine.RunFrame(1.0f / 60.0f);
  }

  game::PlayerData& record() { return data->playerData; }

  engine::Engine engine;
  engine::GameObject* holder = nullptr;
  game::DataManager* data = nullptr;
  game::GameManager* flow = nullptr;
};

}  // namespace test
