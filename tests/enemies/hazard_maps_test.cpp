// The column trap, the rolling stone and the dam stand in normal maps too: the bot wins each of
// those maps over several seeds (the trap's gap is drawn afresh each time), and the hazard meets it.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "level/MapDataLoader.h"
#include "obstacles/Stone.h"
#include "obstacles/Trap_CollumRandom.h"
#include "support/Harness.h"

namespace {

const char* const kHazards[] = {"Trap_Collum", "Stone_Roll", "Dam_Crush"};

struct Play {
  std::string result;
  bool hazardActed = false;  // a trap went off, or a stone or dam rolled
};

Play PlayNormalLevel(int index, uint64_t seed) {
  test::HarnessOptions o;
  o.bot = true;
  o.seed = seed;
  o.record = nlohmann::json{{"level", index}, {"buildComplete", {{{"id", 1}, {"ratio", 0}, {"block", 0}}}}}.dump();
  test::Harness h(o);
  Play play;
  bool ended = h.runUntil([&] {
    h.engine().ForEachComponent([&](engine::Component* c) {
      if (auto* stone = dynamic_cast<game::Stone*>(c); stone && stone->isMove) play.hazardActed = true;
      if (auto* trap = dynamic_cast<game::Trap_CollumRandom*>(c); trap && trap->hitBox && !trap->hitBox->enabled())
        play.hazardActed = true;
    });
    return !h.traceEvents("level_end").empty();
  }, 240.0);
  play.result = ended ? h.traceEvents("level_end").front().value("result", "") : "stuck";
  return play;
}

TEST(HazardMaps, TheBotWinsEveryNormalMapWithAHazardOverSeveralSeeds) {
  const auto& maps = game::LevelLayouts::Shared().mapData;
  std::vector<std::string> placed;
  for (int k = 0; k + 1 < static_cast<int>(maps.size()); ++k) {
    if (k % 4 == 3) continue;  // a bonus level's index never plays its normal map
    for (const auto& e : maps[static_cast<size_t>(k)].trapGroup) {
      bool hazard = false;
      for (const char* name : kHazards) hazard = hazard || e.name == name;
      if (!hazard) continue;
      placed.push_back(e.name);
      for (uint64_t seed : {11u, 12u, 13u}) {
        Play p = PlayNormalLevel(k, seed);
        EXPECT_EQ(p.result, "win") << "level index " << k << " seed " << seed;
        EXPECT_TRUE(p.hazardActed) << "level index " << k << " seed " << seed;
      }
    }
  }
  for (const char* name : kHazards) EXPECT_NE(std::find(placed.begin(), placed.end(), name), placed.end()) << name;
}

}  // namespace
