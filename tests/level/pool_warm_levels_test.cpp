// The game's own levels, authored and generated, built one after the other: once each has been built,
// building it again or restarting it takes every piece from the pool and makes no new copy.
#include "core/flow_game.h"
#include "level/LevelPieces.h"
#include "level/PoolingSystem.h"

namespace {

using LevelPool = test::FlowGame;

TEST_F(LevelPool, OnceWarmBuildingOrRestartingAnyLevelMakesNoNewCopy) {
  // Authored normal levels, generated normal levels (24 authored maps, the last never played) and the
  // generated bonus track, with the authored bonus kinds in between.
  const int levels[] = {0, 24, 3, 7, 25, 11, 15, 9, 23, 31, 26, 19};
  game::PoolingSystem& pool = *game::PoolingSystem::instance;
  auto expectNoNewCopy = [&](const std::unordered_map<std::string, int>& before) {
    for (const auto& [name, copies] : pool.copiesMade) {
      if (game::MadeForOneLevel(name)) continue;
      auto was = before.find(name);
      EXPECT_EQ(copies, was == before.end() ? 0 : was->second) << name << ": new copies";
    }
  };
  for (int level : levels) {
    startLevel(level);
    startLevel(level, true);
  }
  for (int level : levels) {
    SCOPED_TRACE("level index " + std::to_string(level));
    auto made = pool.copiesMade;
    startLevel(level);
    // A normal level's authored map is the same map again; a generated level or a bonus kind's list
    // draws afresh and may need more pieces than any build before.
    if (!flow().isBonus && !generatedMapBuilt()) {
      SCOPED_TRACE("built again");
      expectNoNewCopy(made);
    }
    made = pool.copiesMade;
    startLevel(level, true);
    SCOPED_TRACE("restarted");
    expectNoNewCopy(made);
  }
}

}  // namespace
