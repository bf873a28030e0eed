// Twenty levels played by the bot from a fresh game: what the record says at the end agrees with what
// the analytics saw on the way (shop visits included), and the structures hold exactly the blocks they report.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <nlohmann/json.hpp>

#include "core/DataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "support/Harness.h"

namespace {

struct SinkTotals {
  long goldEarned = 0, goldSpent = 0;
  int levelWins = 0, levelEnds = 0, endCheckpoints = 0;
  int specialWins = 0, specialEnds = 0;  // maps of the mode offers and the mini-game menu
  int shopBuys = 0, shopVideos = 0;
};

SinkTotals ReadAnalytics(const std::filesystem::path& file) {
  SinkTotals t;
  std::ifstream in(file);
  std::string line;
  auto param = [](const nlohmann::json& e, const std::string& name) {
    for (const auto& p : e["params"])
      if (p[0] == name) return p[1];
    return nlohmann::json();
  };
  while (std::getline(in, line)) {
    auto e = nlohmann::json::parse(line);
    const std::string event = e.value("event", "");
    if (event == "gold_earn") t.goldEarned += param(e, "amount").get<long>();
    if (event == "gold_spend") t.goldSpent += param(e, "amount").get<long>();
    if (event == "gold_spend" && param(e, "spend_for") == "shop") ++t.shopBuys;
    if (event == "gold_earn" && param(e, "source") == "shop_ads") ++t.shopVideos;
    if (event == "level_end") {
      ++t.levelEnds;
      if (param(e, "result") == "win") ++t.levelWins;
    }
    if (event == "random_map_end") {
      ++t.specialEnds;
      if (param(e, "result") == "win") ++t.specialWins;
    }
    if (event.rfind("checkpoint_", 0) == 0 && param(e, "position").get<std::string>().rfind("end_level_", 0) == 0)
      ++t.endCheckpoints;
  }
  return t;
}

int BlockCount(const std::string& structure) {
  engine::GameObject* model = engine::TemplateLibrary::Get().Instantiate(structure);
  if (!model) return -1;
  int blocks = model->transform().childCount();
  engine::DestroyImmediate(model);
  return blocks;
}

TEST(LongRun, TwentyLevelsLeaveARecordThatAddsUp) {
  test::HarnessOptions o;
  o.bot = true;
  o.seed = 5;
  test::Harness h(o);
  // The trace is read once a game second, not every frame: it grows long.
  int frame = 0;
  ASSERT_TRUE(h.runUntil([&] { return ++frame % 60 == 0 && h.traceEvents("level_end").size() >= 20; }, 3000.0))
      << h.traceEvents("level_end").size() << " levels ended";
  ASSERT_TRUE(game::DataManager::Instance);
  const game::DataManager& data = *game::DataManager::Instance;
  const game::PlayerData& p = data.playerData;
  SinkTotals sink = ReadAnalytics(h.dataDir() / "analytics.jsonl");
  EXPECT_EQ(sink.levelEnds + sink.specialEnds, 20);
  EXPECT_GE(sink.levelWins + sink.specialWins, 15) << "the bot should win most levels";
  // Only wins send an end checkpoint; only those of the normal sequence advance the level.
  EXPECT_EQ(p.level, sink.levelWins);
  EXPECT_EQ(sink.endCheckpoints, sink.levelWins + sink.specialWins);
  EXPECT_EQ(p.gold, sink.goldEarned - sink.goldSpent);
  EXPECT_GT(sink.shopBuys, 0) << "the bot's shop visits bought nothing";
  EXPECT_GT(sink.shopVideos, 0) << "nor watched the shop's video";

  // Every structure but the one under construction is finished; each holds the blocks its ratio says.
  ASSERT_FALSE(p.buildComplete.empty());
  EXPECT_GE(p.buildComplete.size(), 2u) << "twenty levels finish at least one structure";
  for (size_t i = 0; i < p.buildComplete.size(); ++i) {
    const game::BuildComplete& b = p.buildComplete[i];
    SCOPED_TRACE("structure " + std::to_string(i) + " id " + std::to_string(b.id));
    int blocks = BlockCount(data.Get_Prefab_From_Island(static_cast<game::ID>(b.id)));
    ASSERT_GT(blocks, 0);
    if (i + 1 < p.buildComplete.size()) {
      EXPECT_EQ(b.ratio, 100);
      EXPECT_EQ(b.block, blocks);
    } else {
      EXPECT_LT(b.block, blocks);
      EXPECT_EQ(b.ratio, b.block * 100 / blocks);
    }
    if (i < data.buildAnimal.builds.size()) {
      EXPECT_EQ(b.id, static_cast<int>(data.buildAnimal.builds[i]));
    }
  }
  // Each finished structure paid its five hammers (a hammer video may have added more); the home
  // island took the target of each structure placed there, and never more than the player held.
  int spent = 0;
  for (int placed = 0; placed < data.Island_Count(); ++placed) spent += 5 * placed + 5;
  EXPECT_GE(p.islandHammer, 0);
  EXPECT_GE(p.islandHammer + spent, 5 * static_cast<int>(p.buildComplete.size() - 1));
}

}  // namespace
