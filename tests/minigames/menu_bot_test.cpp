// The bot and the mode menus: it plays a one-time offer when one shows, opens a mode from the menu
// now and then, and rates the game when the prompt opens.
#include <gtest/gtest.h>

#include <string>
#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "support/Harness.h"

namespace {

// A bot game from a stored record at saved level index `level`, its structure part built.
test::HarnessOptions BotAt(int level) {
  test::HarnessOptions o;
  o.bot = true;
  o.seed = 11;
  o.record = nlohmann::json{{"level", level}, {"buildComplete", {{{"id", 1}, {"ratio", 20}, {"block", 4}}}}}.dump();
  return o;
}

bool Pressed(const test::Harness& h, const std::string& control) {
  for (auto& p : h.traceEvents("press"))
    if (p.value("control", "") == control && p.value("pressed", false)) return true;
  return false;
}

TEST(MenuBot, PlaysTheOfferThatShowsAtItsLevel) {
  test::Harness h(BotAt(10));
  ASSERT_TRUE(h.runUntil([&] { return Pressed(h, "MiniGameManager.Offer_Play"); }, 30.0));
  ASSERT_TRUE(h.runUntil([&] { return !h.traceEvents("level_end").empty(); }, 240.0));
  EXPECT_EQ(h.traceEvents("level_end").front().value("level_type", ""), "Shoot") << "the shooting mode was played";
}

TEST(MenuBot, OpensAModeFromTheMenu) {
  test::Harness h(BotAt(13));  // the menu is open from here; the bot goes to it after 7 levels
  ASSERT_TRUE(h.runUntil([&] { return Pressed(h, "MinigameItem.Button_Start"); }, 900.0));
  const size_t before = h.traceEvents("level_end").size();
  EXPECT_EQ(before, 7u) << "not on the first level it plays, and then after 7";
  EXPECT_TRUE(Pressed(h, "MiniGameManager.Button_Spin"));
  EXPECT_TRUE(game::GameManager::instance->isSpecialMap);
  ASSERT_TRUE(h.runUntil([&] { return h.traceEvents("level_end").size() > before; }, 240.0));
  EXPECT_EQ(h.traceEvents("level_end").back().value("level_type", ""), "Swim");
}

TEST(MenuBot, RatesFiveStarsWhenThePromptOpens) {
  test::Harness h(BotAt(14));
  ASSERT_TRUE(h.runUntil([&] { return Pressed(h, "RatePopup.Sure"); }, 300.0));
  ASSERT_EQ(h.traceEvents("url").size(), 1u);
  EXPECT_EQ(h.traceEvents("url")[0].value("address", ""),
            "https://play.google.com/store/apps/details?id=com.studio.blockrunner");
  // The prompt closes and the bot goes on to the next level.
  EXPECT_TRUE(h.runUntil([&] { return h.traceEvents("level_end").size() >= 2; }, 300.0));
}

}  // namespace
