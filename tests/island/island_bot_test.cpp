// The bot on the home island over many levels, through the record and the sinks: every structure it
// placed stands in a slot that offers it, its hammers never went below zero, and the gold bubbles it
// tapped paid 100 each.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "core/DataManager.h"
#include "support/Harness.h"

namespace {

TEST(IslandBot, PlacesOfferedStructuresInTheirSlotsAndTapsGoldBubbles) {
  test::HarnessOptions o;
  o.bot = true;
  o.seed = 7;
  test::Harness h(o);
  int frame = 0, leastHammers = 0;
  ASSERT_TRUE(h.runUntil(
      [&] {
        if (game::DataManager::Instance) leastHammers = std::min(leastHammers, game::DataManager::Instance->playerData.islandHammer);
        return ++frame % 60 == 0 && h.traceEvents("level_end").size() >= 30;
      },
      4000.0));
  const game::DataManager& data = *game::DataManager::Instance;
  const game::PlayerData& p = data.playerData;
  EXPECT_EQ(leastHammers, 0);
  EXPECT_FALSE(p.isFirstIsland);
  ASSERT_FALSE(p.island.empty());
  EXPECT_EQ(p.islandLevel, static_cast<int>(p.island.size()) - 1);
  int placed = 0;
  for (size_t k = 0; k < p.island.size(); ++k)
    for (size_t n = 0; n < p.island[k].group.size(); ++n) {
      SCOPED_TRACE("island " + std::to_string(k) + " slot " + std::to_string(n));
      const auto& slots = data.island[k % data.island.size()].island;
      ASSERT_LT(n, slots.size());
      const game::Island& built = p.island[k].group[n];
      EXPECT_EQ(built.islandType, static_cast<int>(slots[n].type));
      EXPECT_NE(std::find(slots[n].id.begin(), slots[n].id.end(), static_cast<game::ID>(built.id)), slots[n].id.end());
      ++placed;
    }
  EXPECT_GE(placed, 2);

  int taps = 0;
  for (const auto& t : h.traceEvents("tap_object")) taps += t.value("object", "") == "Bubble";
  int paid = 0;
  std::ifstream in(h.dataDir() / "analytics.jsonl");
  for (std::string line; std::getline(in, line);) {
    const auto e = nlohmann::json::parse(line);
    if (e.value("event", "") != "gold_earn" || e["params"][0][1] != "island_bubble_gold") continue;
    EXPECT_EQ(e["params"][1][1], 100);
    ++paid;
  }
  EXPECT_GT(taps, 0);
  EXPECT_EQ(paid, taps);
}

}  // namespace
