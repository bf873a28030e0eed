// The bot plays the game as a player would, through the pointer and the screens' controls only.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <nlohmann/json.hpp>

#include "app/Bot.h"
#include "core/DataManager.h"
#include "level/MapDataLoader.h"
#include "runner/InputMove.h"
#include "support/Harness.h"

namespace {

// A fresh game: the first level is won, the reward screens are left by their controls, and the
// next level waits at its start line with the record advanced and the level's gold credited.
TEST(Bot, WinsTheFirstLevelAndComesBackToTheNextStart) {
  test::HarnessOptions o;
  o.bot = true;
  o.seed = 11;
  test::Harness h(o);
  ASSERT_TRUE(h.runUntil([&] { return !h.traceEvents("level_end").empty(); }, 180.0));
  auto end = h.traceEvents("level_end").front();
  EXPECT_EQ(end.value("result", ""), "win");
  EXPECT_EQ(end.value("level_number", 0), 1);
  ASSERT_TRUE(h.runUntil([&] { return game::InputMove::instance && game::InputMove::instance->isStart &&
                                      game::DataManager::Instance->playerData.level == 1; },
                         60.0));
  const game::PlayerData& p = game::DataManager::Instance->playerData;
  EXPECT_GT(p.gold, 0);
  // Every press the bot made found its control.
  for (auto& press : h.traceEvents("press")) EXPECT_TRUE(press.value("pressed", false)) << press.dump();
  // The gold in the record is what the analytics saw earned, less what was spent.
  long earned = 0, spent = 0;
  std::ifstream in(h.dataDir() / "analytics.jsonl");
  std::string line;
  while (std::getline(in, line)) {
    auto j = nlohmann::json::parse(line);
    if (j.value("event", "") == "gold_earn") earned += j["params"][1][1].get<long>();
    if (j.value("event", "") == "gold_spend") spent += j["params"][1][1].get<long>();
  }
  EXPECT_EQ(p.gold, earned - spent);
}

// How a run of the level at `index` ends: "win", "lose" or "stuck" (no end in four minutes). The
// stored record starts the game at that level with the first building done; the seed draws a
// generated level's pieces. The bot plays it, or without the bot one tap starts the run and nothing
// steers it.
// The names of the sounds played on the way go to `sounds` when given.
std::string PlayLevelAt(int index, uint64_t seed = 11, bool bot = true, std::vector<std::string>* sounds = nullptr) {
  test::HarnessOptions o;
  o.bot = bot;
  if (!bot) o.script = R"([{"at": 6.0, "tap": [0.5, 0.3]}])";
  o.seed = seed;
  o.record = nlohmann::json{{"level", index}, {"buildComplete", {{{"id", 1}, {"ratio", 0}, {"block", 0}}}}}.dump();
  test::Harness h(o);
  bool ended = h.runUntil([&] { return !h.traceEvents("level_end").empty(); }, 240.0);
  if (sounds)
    for (const auto& s : h.traceEvents("sound")) sounds->push_back(s.value("name", ""));
  return ended ? h.traceEvents("level_end").front().value("result", "") : "stuck";
}

bool IsBonusIndex(int index) { return index % 4 == 3; }

// Index k plays the authored map k + 1 while there is one; bonus indices play other maps.
TEST(Bot, WinsEveryAuthoredNormalMap) {
  const int maps = static_cast<int>(game::LevelLayouts::Shared().mapData.size());
  ASSERT_GT(maps, 1);
  for (int k = 0; k + 1 < maps; ++k) {
    if (IsBonusIndex(k)) continue;
    EXPECT_EQ(PlayLevelAt(k), "win") << "level index " << k;
  }
}

// Steering matters: from the second level on, a runner left to run straight meets a hazard.
TEST(Bot, EveryAuthoredNormalMapFromTheSecondKillsARunnerThatIsNotSteered) {
  const int maps = static_cast<int>(game::LevelLayouts::Shared().mapData.size());
  for (int k = 1; k + 1 < maps; ++k) {
    if (IsBonusIndex(k)) continue;
    EXPECT_EQ(PlayLevelAt(k, 11, false), "lose") << "level index " << k;
  }
}

// The TNT puzzle stands in normal maps (the bot wins them above) and blows up a runner that runs into it.
TEST(Bot, TheTntPuzzleStandsInNormalMapsAndBlowsUpARunnerThatMeetsIt) {
  const auto& maps = game::LevelLayouts::Shared().mapData;
  std::vector<int> withTnt;
  for (int k = 0; k + 1 < static_cast<int>(maps.size()); ++k)
    for (const auto& e : maps[k].trapGroup)
      if (e.name == "Puzzle_Tnt" && !IsBonusIndex(k)) withTnt.push_back(k);
  EXPECT_GE(withTnt.size(), 2u);
  for (int k : withTnt) {
    std::vector<std::string> sounds;
    EXPECT_EQ(PlayLevelAt(k, 11, false, &sounds), "lose") << "level index " << k;
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "Player_TNTExplosion"), sounds.end()) << "level index " << k;
  }
}

// Past the authored maps every normal level is generated from the groups, each from its own seed.
TEST(Bot, WinsGeneratedLevels) {
  const int maps = static_cast<int>(game::LevelLayouts::Shared().mapData.size());
  for (int k = maps, played = 0; played < 30; ++k) {
    if (IsBonusIndex(k)) continue;
    EXPECT_EQ(PlayLevelAt(k, 100 + k), "win") << "level index " << k;
    ++played;
  }
}

// Bonus levels: the generated bonus track (index 3, several draws), every kind of the fixed schedule, and
// drawn kinds past it, each on its own seed.
TEST(Bot, WinsBonusLevels) {
  const std::pair<int, uint64_t> levels[] = {{3, 11}, {3, 12}, {3, 13}, {3, 14}, {3, 15}, {7, 11}, {11, 11},
                                             {15, 11}, {19, 12}, {23, 11}, {27, 12}, {31, 11}, {35, 21},
                                             {39, 22}, {43, 23}, {47, 24}};
  for (auto [index, seed] : levels) EXPECT_EQ(PlayLevelAt(index, seed), "win") << "level index " << index << " seed " << seed;
}

}  // namespace
