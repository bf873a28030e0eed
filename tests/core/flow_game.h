#pragma once
// The whole game headless, started and waiting on the first level's tap-to-start screen, with helpers
// for the level flow's tests: authored maps told apart by their gold count, and which map a level
// start built.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/DataManager.h"
#include "core/GameContent.h"
#include "core/LoadingScreen.h"
#include "core/GameManager.h"
#include "core/UIManager.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Text.h"
#include "level/LoadMap.h"
#include "level/MapGenerator.h"
#include "runner/InputMove.h"
#include "support/Harness.h"

namespace test {

class FlowGame : public ::testing::Test {
 protected:
  void SetUp() override { boot(); }

  void boot(HarnessOptions options = {}) {
    // The content loads once per process, and the audio tests empty the shared sound library.
    if (!engine::SoundLibrary::Get().Get("UI_Click")) {
      std::vector<std::string> problems;
      engine::SoundLibrary::Get().LoadDirectory(game::GameContent::Dir() / "sounds", problems);
    }
    game.reset();  // one engine at a time
    game = std::make_unique<Harness>(options);
    // Ready as the player sees it: the gameplay scene is up and the loading overlay has gone.
    ASSERT_TRUE(game->runUntil(
        [] {
          auto* owner = game::DataManager::Instance.get();
          return game::GameManager::instance && game::InputMove::instance && owner && owner->loadingScreen &&
                 !owner->loadingScreen->loadingPanel->activeSelf();
        },
        8.0))
        << "the game never got past the loading screen";
    game->step(2);
  }

  game::DataManager& data() { return *game::DataManager::Instance; }
  game::PlayerData& record() { return data().playerData; }
  game::GameManager& flow() { return *game::GameManager::instance; }
  game::UIManager& ui() { return *game::UIManager::Ins; }
  game::InputMove& runner() { return *game::InputMove::instance; }

  // `count` authored maps; map i holds i + 1 gold pieces, so the gold built tells which one was used.
  static std::vector<game::MapData> countedMaps(int count) {
    std::vector<game::MapData> maps(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
      maps[i].name = "Counted_" + std::to_string(i);
      for (int g = 0; g <= i; ++g) maps[i].coinGroup.push_back({"Gold", engine::vec3(0, 1, 5.0f + g), {}, engine::vec3(1), {}});
    }
    return maps;
  }

  // The authored map index the loader holds (-1: none), and whether the generator built a level.
  static int authoredMapBuilt() {
    auto* gold = game::LoadMap::Ins ? game::LoadMap::Ins->pGold.get() : nullptr;
    return gold && gold->childCount() > 0 ? gold->childCount() - 1 : -1;
  }
  static bool generatedMapBuilt() {
    return game::MapGenerator::Ins && game::MapGenerator::Ins->transform().childCount() > 0;
  }

  void startLevel(int level, bool isRestart = false) {
    record().level = level;
    flow().Show_Game_Start(isRestart, false, 0, "");
    game->step(1);
  }

  std::string caption() { return flow().txtLevel ? flow().txtLevel->text : std::string(); }

  // Presses the visible control bound to `binding`, then lets a frame pass; false when none was pressable.
  bool press(const std::string& binding) {
    bool pressed = engine::EventSystem::PressControl(binding);
    game->step(1);
    return pressed;
  }

  // Lines of the analytics sink whose event name starts with `prefix`.
  std::vector<nlohmann::json> analytics(const std::string& prefix) {
    std::vector<nlohmann::json> out;
    std::istringstream in(ReadFile(game->dataDir() / "analytics.jsonl"));
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty()) continue;
      auto j = nlohmann::json::parse(line);
      if (j.contains("event") && j["event"].get<std::string>().rfind(prefix, 0) == 0) out.push_back(j);
    }
    return out;
  }

  std::unique_ptr<Harness> game;
};

}  // namespace test
