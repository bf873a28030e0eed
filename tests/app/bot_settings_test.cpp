// The bot's settings file: what it accepts and how it names what it cannot use.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/Bot.h"
#include "support/Harness.h"

namespace {

struct Loaded {
  bool ok;
  app::BotSettings settings;
  std::vector<std::string> problems;
};

// Puts the text through a real file, so the loader's own reading and error naming are tested. The
// file name matters, as tests look for "bot.json" in the problems. The stream is a temporary that
// closes at the end of its statement, so the text is on disk before Load opens it.
Loaded LoadText(const std::string& text) {
  test::TempDir dir;
  std::filesystem::path file = dir.path() / "bot.json";
  std::ofstream(file) << text;
  Loaded l;
  l.ok = app::BotSettings::Load(file, l.settings, l.problems);
  return l;
}

// The third binding is an object without "once", which must read as false just like the plain
// string form.
TEST(BotSettings, ReadsPlainAndOnceBindingsInOrder) {
  Loaded l = LoadText(R"({"menuBindings": ["A.B", {"control": "C.D", "once": true}, {"control": "E.F"}]})");
  ASSERT_TRUE(l.ok) << (l.problems.empty() ? "" : l.problems.front());
  ASSERT_EQ(l.settings.menuBindings.size(), 3u);
  EXPECT_EQ(l.settings.menuBindings[0].control, "A.B");
  EXPECT_FALSE(l.settings.menuBindings[0].once);
  EXPECT_EQ(l.settings.menuBindings[1].control, "C.D");
  EXPECT_TRUE(l.settings.menuBindings[1].once);
  EXPECT_FALSE(l.settings.menuBindings[2].once);
}

TEST(BotSettings, NamesTheBindingItCannotUse) {
  const char* bad[] = {R"([7])", R"([{"once": true}])", R"([{"control": "A.B", "once": "yes"}])"};
  for (const char* bindings : bad) {
    // The case's opening bracket is cut off and replaced by one that already holds a valid
    // binding: [7] becomes ["X.Y", 7]. The bad entry therefore sits at index 1, which proves that
    // the reported path counts entries and does not just name the first.
    Loaded l = LoadText(std::string(R"({"menuBindings": ["X.Y", )") + std::string(bindings).substr(1) + "}");
    EXPECT_FALSE(l.ok) << bindings;
    ASSERT_EQ(l.problems.size(), 1u) << bindings;
    EXPECT_NE(l.problems[0].find("bot.json"), std::string::npos) << l.problems[0];
    EXPECT_NE(l.problems[0].find("/menuBindings/1"), std::string::npos) << l.problems[0];
  }
}

TEST(BotSettings, ReadsStartBindingsWithTheirLevelSpacing) {
  Loaded l = LoadText(R"({"menuBindings": [], "startBindings": ["A.B", {"control": "C.D", "once": true, "everyLevels": 7}]})");
  ASSERT_TRUE(l.ok) << (l.problems.empty() ? "" : l.problems.front());
  ASSERT_EQ(l.settings.startBindings.size(), 2u);
  // A binding that gives no spacing gets 1.
  EXPECT_EQ(l.settings.startBindings[0].everyLevels, 1);
  EXPECT_EQ(l.settings.startBindings[1].control, "C.D");
  EXPECT_EQ(l.settings.startBindings[1].everyLevels, 7);
  // Zero, a quoted number and a fraction are all refused. The text is pasted in as raw JSON, so
  // the escaped quotes make the second case a string.
  for (const char* every : {"0", "\"7\"", "1.5"}) {
    Loaded bad = LoadText(std::string(R"({"menuBindings": [], "startBindings": [{"control": "C.D", "everyLevels": )") + every + "}]}");
    EXPECT_FALSE(bad.ok) << every;
    ASSERT_EQ(bad.problems.size(), 1u) << every;
    EXPECT_NE(bad.problems[0].find("/startBindings/0"), std::string::npos) << bad.problems[0];
  }
}

TEST(BotSettings, ReadsScoresByTagAndByPieceAndNamesABadOne) {
  Loaded l = LoadText(R"({"menuBindings": [], "tagScores": {"Puzzle_Lava": -20}, "pieceScores": {"Puzzle_Tnt": -15}})");
  ASSERT_TRUE(l.ok) << (l.problems.empty() ? "" : l.problems.front());
  EXPECT_EQ(l.settings.tagScores.at("Puzzle_Lava"), -20.0f);
  EXPECT_EQ(l.settings.pieceScores.at("Puzzle_Tnt"), -15.0f);

  // Each pair holds a whole JSON member and the message it must cause. A bad score is named by its
  // key, while a list in place of the object is named by the member itself.
  const std::pair<const char*, const char*> bad[] = {
      {R"("tagScores": {"A": "high"})", "bot.json: /tagScores/A: expected a number"},
      {R"("pieceScores": {"Puzzle_Tnt": null})", "bot.json: /pieceScores/Puzzle_Tnt: expected a number"},
      {R"("pieceScores": [1])", "bot.json: /pieceScores: expected an object of numbers"},
  };
  for (auto [scores, expected] : bad) {
    Loaded b = LoadText(std::string(R"({"menuBindings": [], )") + scores + "}");
    EXPECT_FALSE(b.ok) << scores;
    // Exactly one problem is expected, so a single mistake must not be reported twice.
    ASSERT_EQ(b.problems.size(), 1u) << scores;
    EXPECT_NE(b.problems[0].find(expected), std::string::npos) << b.problems[0];
  }
}

}  // namespace

namespace {

// The two numbers have different lower limits: videoEveryVisits accepts 0 and refuses -1, while
// everyLevels already refuses 0.
TEST(BotSettings, ReadsItsShopVisitsAndNamesABadOne) {
  Loaded l = LoadText(R"({"menuBindings": [], "shop": {"everyLevels": 4, "videoEveryVisits": 0}})");
  ASSERT_TRUE(l.ok) << (l.problems.empty() ? "" : l.problems.front());
  EXPECT_EQ(l.settings.shop.everyLevels, 4);
  EXPECT_EQ(l.settings.shop.videoEveryVisits, 0);
  struct Case {
    const char* shop;
    const char* where;
  };
  // A value that is wrong inside the object is reported at its own path; when "shop" is itself a
  // list, there is no member to point at and the path stops at /shop.
  for (Case c : {Case{R"({"everyLevels": 0})", "/shop/everyLevels"}, Case{R"({"videoEveryVisits": -1})", "/shop/videoEveryVisits"},
                 Case{R"({"everyLevels": "3"})", "/shop/everyLevels"}, Case{"[3]", "/shop"}}) {
    Loaded bad = LoadText(std::string(R"({"menuBindings": [], "shop": )") + c.shop + "}");
    EXPECT_FALSE(bad.ok) << c.shop;
    ASSERT_EQ(bad.problems.size(), 1u) << c.shop;
    EXPECT_NE(bad.problems[0].find(c.where), std::string::npos) << bad.problems[0];
  }
}

}  // namespace
