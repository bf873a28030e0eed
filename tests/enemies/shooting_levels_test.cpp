// The shooting levels: the bot wins every one over several seeds, hitting foes with its arrows on
// the way; a runner left to run straight down the middle does not get through.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "level/MapDataLoader.h"
#include "runner/InputMove.h"
#include "support/Harness.h"

namespace {

constexpr int kShootingLevel = 11;  // the level index whose bonus is always a shooting map

struct Outcome {
  std::string result;  // "win", "lose" or "stuck"
  int hits = 0;        // arrows that struck a foe or a dummy
};

// The shooting map `map` played from its start line, by the bot or (without it) by one tap and no
// steering; `extra`, when given, is added to the list and played instead.
Outcome PlayShootingMap(int map, uint64_t seed, bool bot = true, const game::MapData* extra = nullptr) {
  test::HarnessOptions o;
  o.bot = bot;
  o.seed = seed;
  if (!bot) o.script = R"([{"at": 8.0, "tap": [0.5, 0.3]}])";
  o.record = nlohmann::json{{"level", kShootingLevel}, {"buildComplete", {{{"id", 1}, {"ratio", 0}, {"block", 0}}}}}.dump();
  test::Harness h(o);
  // The start line of the drawn map; then the same level again on the chosen map.
  EXPECT_TRUE(h.runUntil([&] { return !h.traceEvents("level_start").empty(); }, 20.0));
  game::GameManager& gm = *game::GameManager::instance;
  auto& maps = game::DataManager::Instance->mapHitRun;
  if (extra) {
    maps.push_back(*extra);
    map = static_cast<int>(maps.size()) - 1;
  }
  gm._oldMap = map;
  gm.Show_Game_Start(true, false, 0, "");
  Outcome out;
  bool ended = h.runUntil([&] { return !h.traceEvents("level_end").empty(); }, 150.0);
  for (const auto& s : h.traceEvents("sound"))
    if (s.value("name", "") == "Player_SwirlHit") ++out.hits;
  EXPECT_EQ(h.traceEvents("level_start").at(1).value("map", ""), game::DataManager::Instance->mapHitRun[static_cast<size_t>(map)].name);
  out.result = ended ? h.traceEvents("level_end").front().value("result", "") : "stuck";
  return out;
}

// The foes and dummies a map places: the bot lines up with each, so each takes an arrow at least.
int Targets(int map) {
  int n = 0;
  for (const auto& e : game::LevelLayouts::Shared().mapHitRun[static_cast<size_t>(map)].trapGroup)
    if (e.name.starts_with("Enemy_") || e.name == "Stickman_Fight") ++n;
  return n;
}

TEST(ShootingMaps, TheBotWinsEveryShootingMapOverSeveralSeedsAndItsArrowsHitFoes) {
  const int maps = static_cast<int>(game::LevelLayouts::Shared().mapHitRun.size());
  ASSERT_GE(maps, 3);
  for (int map = 0; map < maps; ++map)
    for (uint64_t seed : {11u, 12u, 13u}) {
      Outcome o = PlayShootingMap(map, seed);
      EXPECT_EQ(o.result, "win") << "map " << map << " seed " << seed;
      EXPECT_GE(o.hits, Targets(map)) << "map " << map << " seed " << seed;
    }
}

// Foes that keep to the side lanes, where a runner that only dodges would let them pass: the bot
// steps in front of each in turn and shoots it down.
TEST(ShootingMaps, TheBotLinesUpWithFoesOnTheSideLanes) {
  game::MapData map = game::LevelLayouts::Shared().mapHitRun.front();
  map.name = "Side_Lanes";
  map.trapGroup.clear();
  map.coinGroup.clear();
  const float lanes[] = {-1.5f, 1.5f, -1.5f, 1.5f};
  for (int i = 0; i < 4; ++i) {
    game::MapElement foe;
    foe.name = "Enemy_Walk";
    foe.localPosition = engine::vec3(lanes[i], 0.0f, 40.0f + 30.0f * static_cast<float>(i));
    map.trapGroup.push_back(foe);
  }
  Outcome o = PlayShootingMap(0, 11, true, &map);
  EXPECT_EQ(o.result, "win");
  EXPECT_EQ(o.hits, 4);
}

TEST(ShootingMaps, ARunnerThatIsNotSteeredDoesNotGetThrough) {
  const int maps = static_cast<int>(game::LevelLayouts::Shared().mapHitRun.size());
  for (int map = 0; map < maps; ++map) EXPECT_EQ(PlayShootingMap(map, 11, false).result, "lose") << "map " << map;
}

}  // namespace
