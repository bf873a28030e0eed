// The trace's line for every level start: the level number, the bonus kind, the play mode and speed,
// the map and the caption, and whether it is a restart.
#include "core/flow_game.h"

namespace {

using LevelStartTrace = test::FlowGame;

TEST_F(LevelStartTrace, EveryLevelStartWritesOneLineThatSaysWhatIsPlayed) {
  ASSERT_EQ(game->traceEvents("level_start").size(), 1u) << "the first level at scene start";
  struct Case {
    int level;
    bool restart;
    nlohmann::json expected;
  };
  const Case cases[] = {
      {0, false, {{"level_number", 1}, {"bonus_kind", nullptr}, {"mode", "Normal"}, {"speed", 5.0}, {"map", "Level_01"},
                  {"caption", "LEVEL 1"}, {"restart", false}}},
      {3, false, {{"level_number", 4}, {"bonus_kind", 0}, {"mode", "Normal"}, {"speed", 5.0}, {"map", "generated"},
                  {"caption", "BONUS LEVEL"}, {"restart", false}}},
      {11, true, {{"level_number", 12}, {"bonus_kind", 2}, {"mode", "Run_Hit"}, {"speed", 6.0}, {"map", "drawn"},
                  {"caption", "BONUS LEVEL"}, {"restart", true}}},
      {24, false, {{"level_number", 25}, {"bonus_kind", nullptr}, {"mode", "Normal"}, {"speed", 5.0}, {"map", "generated"},
                   {"caption", "LEVEL 25"}, {"restart", false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level index " + std::to_string(c.level));
    size_t before = game->traceEvents("level_start").size();
    startLevel(c.level, c.restart);
    auto lines = game->traceEvents("level_start");
    ASSERT_EQ(lines.size(), before + 1);
    nlohmann::json line = lines.back();
    for (auto& [key, value] : c.expected.items()) {
      // A shooting level plays the map drawn from its list (a restart the one it played before).
      if (value == "drawn") EXPECT_EQ(line[key], data().mapHitRun[static_cast<size_t>(flow()._oldMap)].name) << key;
      else EXPECT_EQ(line[key], value) << key;
    }
  }
  // A special map from the mini-game menu is captioned with the name the menu gives.
  flow().Show_Game_Start(false, true, 6, "Jump");
  nlohmann::json line = game->traceEvents("level_start").back();
  EXPECT_EQ(line["bonus_kind"], 6);
  EXPECT_EQ(line["map"], data().mapJump[static_cast<size_t>(flow()._oldMap)].name);
  EXPECT_EQ(line["caption"], "Jump");
}

}  // namespace
