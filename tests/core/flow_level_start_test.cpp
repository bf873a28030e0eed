// Preparing a level: the bonus schedule and captions, the mode and speed given to the runner, where
// the map comes from, restarts that replay the same kind and map, and special maps from the menu.
#include <algorithm>
#include <sstream>

#include "core/flow_game.h"
#include "engine/input/Input.h"

using namespace game;

namespace {

// Starts levels by index and reads back the caption, the runner's mode and speed, and the source
// of the map. The set-up replaces the loaded map lists with counted ones, so the gold in the scene
// tells which map was built. The level built during boot still comes from the original lists, so a
// test must start a level before it looks at the map. Restarts are compared with the kind and map
// that the flow remembers from the previous start.
class LevelStart : public test::FlowGame {
 protected:
  void SetUp() override {
    // Boot comes first: the data manager that holds these lists does not exist before it.
    FlowGame::SetUp();
    data().mapData = countedMaps(22);
    for (auto* list : {&data().mapSwim, &data().mapHitRun, &data().mapFly, &data().mapRaceAnimal, &data().mapBoss,
                       &data().mapJump})
      *list = countedMaps(4);
  }
};

TEST_F(LevelStart, ScheduleCaptionModeSpeedAndMapSource) {
  struct Case {
    int level;
    const char* caption;
    PlayMode mode;
    float speed;
    int authoredMap;  // -1: generated
  };
  // Levels are zero-based and every fourth is a bonus: 7 & 3 is 3, while 20 & 3 is 0. For bonus
  // rows an authoredMap of 0 only means "authored", since the map itself is drawn from the list.
  const Case cases[] = {
      {0, "LEVEL 1", PlayMode::Normal, 5, 0},
      {3, "BONUS LEVEL", PlayMode::Normal, 5, -1},        // kind 0: a generated bonus track
      {4, "LEVEL 5", PlayMode::Normal, 5, 4},
      {7, "BONUS LEVEL", PlayMode::Swimning, 6, 0},       // kind 1, any of mapSwim
      {11, "BONUS LEVEL", PlayMode::Run_Hit, 6, 0},       // kind 2
      {15, "BONUS LEVEL", PlayMode::Fly, 5, 0},           // kind 3
      {20, "LEVEL 21", PlayMode::Normal, 5, 20},          // 20 + 1 < 22 maps: authored
      {21, "LEVEL 22", PlayMode::Normal, 5, -1},          // 21 + 1 = 22: generated, the last map is never played
      {23, "BONUS LEVEL", PlayMode::Normal, 5, 0},        // kind 4, animal race
      {31, "BONUS LEVEL", PlayMode::Normal, 5, 0},        // kind 5, boss
  };
  // Indexed by bonus kind. Kind 0 has no list because its track is generated, and the lookup below
  // runs only for authored rows.
  const std::vector<MapData>* listOf[] = {nullptr, &data().mapSwim, &data().mapHitRun, &data().mapFly,
                                          &data().mapRaceAnimal, &data().mapBoss};
  for (const Case& c : cases) {
    SCOPED_TRACE("level index " + std::to_string(c.level));
    startLevel(c.level);
    EXPECT_EQ(caption(), c.caption);
    EXPECT_EQ(runner().mode, c.mode);
    EXPECT_FLOAT_EQ(runner().speedVerti, c.speed);
    EXPECT_EQ(flow().isBonus, (c.level & 3) == 3);
    if (c.authoredMap < 0) {
      EXPECT_TRUE(generatedMapBuilt());
      // The cases share one scene, so this also shows that the authored map of an earlier case was
      // cleared away.
      EXPECT_EQ(authoredMapBuilt(), -1);
    } else {
      EXPECT_FALSE(generatedMapBuilt());
      if ((c.level & 3) == 3) {
        int kind = GameManager::ScheduledBonusKind(c.level);
        EXPECT_EQ(authoredMapBuilt(), flow()._oldMap) << "bonus maps come from the kind's list";
        EXPECT_LT(flow()._oldMap, static_cast<int>(listOf[kind]->size()));
      } else {
        EXPECT_EQ(authoredMapBuilt(), c.authoredMap);
      }
    }
    EXPECT_TRUE(runner().isStart) << "the runner waits on the start line";
    EXPECT_TRUE(flow().panelTapToStart->activeSelf());
    EXPECT_FALSE(flow().panelGameplay->activeSelf());
  }
}

TEST_F(LevelStart, UnscheduledBonusRestartReplaysKindAndMap) {
  // Level index 35 draws its kind; a restart after losing keeps the kind and the authored map.
  std::vector<int> kindsDrawn;
  // Twelve fresh draws make it very unlikely that all give the same kind, which the last check
  // relies on.
  for (int attempt = 0; attempt < 12; ++attempt) {
    startLevel(35);
    const int kind = flow()._oldBonusId;
    ASSERT_GE(kind, 0);
    ASSERT_LE(kind, 5) << "kind 6 only comes from the mini-game menu";
    kindsDrawn.push_back(kind);
    const PlayMode mode = runner().mode;
    const int map = authoredMapBuilt();
    const bool generated = generatedMapBuilt();
    const int oldMap = flow()._oldMap;
    for (int restart = 0; restart < 3; ++restart) {
      // Restarting three times in a row shows that a restart does not disturb the remembered kind
      // and map for the next one.
      startLevel(35, true);
      EXPECT_EQ(flow()._oldBonusId, kind);
      EXPECT_EQ(runner().mode, mode);
      EXPECT_EQ(generatedMapBuilt(), generated);
      EXPECT_EQ(authoredMapBuilt(), map);
      // A generated level is not taken from a list, so the remembered map index is compared only
      // for authored ones.
      if (!generated) {
        EXPECT_EQ(flow()._oldMap, oldMap);
      }
    }
  }
  std::sort(kindsDrawn.begin(), kindsDrawn.end());
  // unique drops only neighbouring duplicates, hence the sort. Draws of 2, 0, 2 become 0, 2, 2 and
  // count as two kinds.
  EXPECT_GT(std::unique(kindsDrawn.begin(), kindsDrawn.end()) - kindsDrawn.begin(), 1) << "fresh starts draw anew";
}

TEST_F(LevelStart, SpecialMapShowsItsNameAndDoesNotAdvanceTheLevel) {
  // Index 9 is a normal level (9 & 3 is 1), so the bonus flag below can come only from the special
  // map.
  record().level = 9;
  flow().Show_Game_Start(false, true, 6, "JUMP");
  game->step(1);
  EXPECT_EQ(caption(), "JUMP");
  EXPECT_TRUE(flow().isSpecialMap);
  EXPECT_TRUE(flow().isBonus);
  EXPECT_EQ(runner().mode, PlayMode::Normal);
  EXPECT_FLOAT_EQ(runner().speedVerti, 5);
  EXPECT_EQ(flow().levelType, "Jump");
  EXPECT_EQ(authoredMapBuilt(), flow()._oldMap);
  EXPECT_LT(flow()._oldMap, 4);

  flow().Button_TapToStart();
  game->step(30);
  flow().Show_Game_End();
  EXPECT_EQ(record().level, 9);
  // A special map ends under its own event name and must not also be logged as a level end.
  auto ends = analytics("random_map_end");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_NE(ends[0].dump().find("Jump"), std::string::npos);
  EXPECT_TRUE(analytics("level_end").empty());
}

TEST_F(LevelStart, StartCheckpointGoesOutOncePerLevelNumber) {
  startLevel(2);
  flow().Button_TapToStart();
  // Same level number as before, so this tap adds no second checkpoint.
  startLevel(2, true);
  flow().Button_TapToStart();
  startLevel(3);
  flow().Button_TapToStart();
  std::vector<std::string> positions;
  // Parameters are name and value pairs; this takes the value of the first pair.
  for (auto& e : analytics("checkpoint_")) positions.push_back(e["params"][0][1].get<std::string>());
  EXPECT_EQ(positions, (std::vector<std::string>{"start_level_3", "start_level_4"}));
  EXPECT_EQ(record().firebaseData.checkLevel, 4);
}

TEST_F(LevelStart, TapStartsTheRunUnlessAControlTookThePress) {
  startLevel(0);
  ASSERT_TRUE(press("UIManager.ShowSetting")) << "the main menu's settings button";
  EXPECT_TRUE(runner().isStart) << "a press on a control is not a tap to start";
  // The popup is closed first so that it does not lie over the tap that follows.
  press("SettingPopup.Hide");

  // Press and release are queued as raw pointer input at the screen's centre, unlike press(),
  // which goes straight to a control. The steps after them let the game read both.
  engine::Input::QueuePointer(true, engine::vec2(engine::Screen::width * 0.5f, engine::Screen::height * 0.5f));
  engine::Input::QueuePointer(false, engine::vec2(engine::Screen::width * 0.5f, engine::Screen::height * 0.5f));
  game->step(2);
  EXPECT_FALSE(runner().isStart);
  EXPECT_FALSE(flow().panelTapToStart->activeSelf());
  EXPECT_TRUE(flow().panelGameplay->activeSelf());
  bool music = false;
  for (auto& line : game->traceLines())
    if (line["event"] == "music" && line["name"] == "InGameBg" && line["loop"] == true) music = true;
  EXPECT_TRUE(music) << "the in-run music starts looping with the run";

  game->step(60);
  // The tolerance of 0.05 s is three frames, enough for the two steps taken with the tap before
  // these 60.
  EXPECT_NEAR(flow().duration, 1.0f, 0.05f);
}

}  // namespace
