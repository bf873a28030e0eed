// Broken tables are named by file and place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/GameComponents.h"
#include "core/GameContent.h"
#include "engine/Engine.h"
#include "engine/Modules.h"
#include "support/Harness.h"

namespace {

// Copies the game's content directory into a temporary one, overwrites the chest prize table there
// with the given text, loads the whole content and keeps the problems that mention that table. The
// test feeds it one broken table at a time and expects a single problem that gives the place as a
// path inside the JSON.
std::vector<std::string> ProblemsWithChestPrizes(const std::string& text) {
  test::TempDir dir;
  std::filesystem::copy(game::GameContent::Dir(), dir.path(), std::filesystem::copy_options::recursive);
  // The unnamed stream closes at the end of this statement, so the text is on disk before Load
  // reads it.
  std::ofstream(dir.path() / "tables" / "chest_prizes.json") << text;
  engine::Engine engine;
  engine::RegisterEngineComponents();
  game::RegisterGameComponents();
  std::vector<std::string> problems;
  game::GameContent content;
  content.Load(dir.path(), problems);
  std::vector<std::string> mine;
  for (const std::string& p : problems)
    if (p.find("chest_prizes.json") != std::string::npos) mine.push_back(p);
  return mine;
}

TEST(ContentTables, ABrokenPrizeTableIsNamedWithThePlace) {
  struct Case {
    const char* text;
    const char* where;
  };
  const Case cases[] = {
      {R"({"lstRewardDefine": []})", "/lstRewardDefine"},
      {R"({"lstRewardDefine": [{"type": "Gold", "valueMin": 9, "valueMax": 3}]})", "/lstRewardDefine/0/valueMax"},
      {R"({"lstRewardDefine": [{"type": "Diamonds", "valueMin": 1, "valueMax": 3}]})", "/lstRewardDefine/0/type"},
  };
  for (const Case& c : cases) {
    // With valueMin 9 above valueMax 3, the place named is /lstRewardDefine/0/valueMax.
    std::vector<std::string> problems = ProblemsWithChestPrizes(c.text);
    ASSERT_EQ(problems.size(), 1u) << c.text;
    EXPECT_NE(problems[0].find(c.where), std::string::npos) << problems[0];
  }
}

}  // namespace
