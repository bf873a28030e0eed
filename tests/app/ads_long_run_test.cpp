// The bot plays forty levels (special maps among them) under each behaviour of the stand-in ad network: every run ends its forty
// levels, and the analytics never report a lost level that was never started (a death after the level
// was already won, with the next one not yet begun).
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "support/Harness.h"

namespace {

struct AdsRun {
  const char* ads;
  const char* seed;
};

class BotUnderAds : public ::testing::TestWithParam<AdsRun> {};

nlohmann::json Param(const nlohmann::json& event, const std::string& name) {
  for (const auto& p : event["params"])
    if (p[0] == name) return p[1];
  return nullptr;
}

TEST_P(BotUnderAds, FinishesFortyLevelsAndLosesOnlyLevelsItStarted) {
  test::TempDir dir;
  auto r = test::RunGame({"--headless", "--bot", "--levels", "40", "--ads", GetParam().ads, "--seed", GetParam().seed,
                          "--seconds", "7200", "--data-dir", dir.path().string()});
  ASSERT_EQ(r.status, 0) << r.err;

  std::ifstream in(dir.path() / "analytics.jsonl");
  std::string line;
  std::set<int> started;
  int ends = 0;
  while (std::getline(in, line)) {
    auto e = nlohmann::json::parse(line);
    const std::string event = e.value("event", "");
    if (event.rfind("checkpoint_", 0) == 0) {
      const std::string position = Param(e, "position").get<std::string>();
      if (position.rfind("start_level_", 0) == 0) started.insert(std::stoi(position.substr(12)));
    }
    // A mode played from the menu or an offer ends as a special map, not as a level of the count.
    if (event == "random_map_end") ++ends;
    if (event != "level_end") continue;
    ++ends;
    const int level = Param(e, "level_number").get<int>();
    if (Param(e, "result") == "lose") {
      EXPECT_TRUE(started.count(level)) << "level " << level << " was lost before it started";
    }
  }
  EXPECT_EQ(ends, 40) << "the bot stopped before its forty levels";
}

INSTANTIATE_TEST_SUITE_P(EveryBehaviour, BotUnderAds,
                         ::testing::Values(AdsRun{"watch", "3"}, AdsRun{"skip", "2"}, AdsRun{"nofill", "1"},
                                           AdsRun{"faildisplay", "3"}),
                         [](const auto& info) { return std::string(info.param.ads); });

}  // namespace
