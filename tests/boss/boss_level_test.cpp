// The boss levels played through the whole game: the bot reaches the giant, survives its boulders
// and lava, hammers the tapping screen and wins; the trace shows the fight.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "support/Harness.h"

namespace {

struct FightRun {
  std::string result = "stuck";
  std::string map;
  std::vector<std::string> sounds;
};

// Level index 31 is the first boss level; the seed draws which boss map it plays.
FightRun PlayBossLevel(uint64_t seed) {
  test::HarnessOptions o;
  o.bot = true;
  o.seed = seed;
  o.record = nlohmann::json{{"level", 31}, {"buildComplete", {{{"id", 1}, {"ratio", 0}, {"block", 0}}}}}.dump();
  test::Harness h(o);
  FightRun run;
  bool ended = h.runUntil([&] { return !h.traceEvents("level_end").empty(); }, 240.0);
  for (const auto& s : h.traceEvents("sound")) run.sounds.push_back(s.value("name", ""));
  auto starts = h.traceEvents("level_start");
  if (!starts.empty()) run.map = starts.front().value("map", "");
  if (ended) run.result = h.traceEvents("level_end").front().value("result", "");
  return run;
}

bool played(const FightRun& run, const std::string& sound) {
  return std::find(run.sounds.begin(), run.sounds.end(), sound) != run.sounds.end();
}

TEST(BossLevel, TheBotBeatsBothGiantsOverSeveralSeeds) {
  std::set<std::string> maps;
  for (uint64_t seed : {1, 2, 3, 4, 5, 6}) {
    FightRun run = PlayBossLevel(seed);
    maps.insert(run.map);
    EXPECT_EQ(run.result, "win") << "seed " << seed << " map " << run.map;
    for (const char* sound : {"Boss_Jump", "Boss_Atk", "Boss_Gru", "Boss_Stun", "Player_Building", "Player_TNTExplosion"})
      EXPECT_TRUE(played(run, sound)) << sound << " seed " << seed << " map " << run.map;
  }
  EXPECT_EQ(maps, (std::set<std::string>{"Boss_01", "Boss_02"}));
}

}  // namespace
