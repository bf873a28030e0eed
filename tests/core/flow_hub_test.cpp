// The end of a level through the hub: the level-complete panel or the building screen, the unlock
// panel, the chest room with three keys, back to the main menu with the next level prepared; the lose
// panel's restart; the on-scene banner.
#include "core/flow_game.h"
#include "core/WarningPopup.h"
#include "engine/ui/Button.h"
#include "island/EndGameToBuild.h"
#include "island/House.h"
#include "rewards/ChestController.h"
#include "rewards/CompletePanel.h"
#include "rewards/LosePanel.h"
#include "rewards/UnlockPanel.h"
#include "services/RatePopup.h"
#include "services/SettingPopup.h"

using namespace game;

namespace {

// Plays levels through to their end and checks which panels are visible after each step, pressing
// controls by their binding names. Each test fills in the record, starts a level, taps, ends it
// and then steps frames, because several panels appear only after a delay. The looping tests reuse
// one booted game, so a pass has to end with its panels closed or the next pass would find them
// still open. Both overloads of this check count null, and an object under an inactive parent, as
// hidden.
bool shown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
bool shown(const engine::GameObject* g) { return g && g->activeInHierarchy(); }

class Hub : public test::FlowGame {
 protected:
  // Runs a level to a win with `gold` picked up.
  void winLevel(int level, int gold) {
    // Starting a level overwrites only the level in the record here, so the gold, keys and unlock
    // item a test set beforehand are the ones the win works with.
    startLevel(level);
    flow().Button_TapToStart();
    flow().Update_Gold(gold);
    game->step(10);
    flow().Show_Game_End();
  }
  // Asks whether the button can be pressed, not just whether it is active, because it fades in. A
  // null panel or button gives false, so the check can be polled with runUntil from any moment.
  bool noThanksShown() {
    const auto* b = ui().completePanel ? ui().completePanel->noThanks.get() : nullptr;
    return b && b->IsInteractable();
  }
};

TEST_F(Hub, CompleteUnlockThenChestOnlyWithThreeKeys) {
  for (int keys : {2, 3}) {
    SCOPED_TRACE(std::to_string(keys) + " keys");
    record().gold = 100;
    record().key = keys;
    record().unlockItem = UnlockItem{1, 0.0f};  // a skin with a picture: the unlock panel counts to 20
    // Index 4 is a normal level (4 & 3 is 0), so the win moves the record on to 5.
    winLevel(4, 60);
    EXPECT_EQ(record().level, 5) << "a won normal level advances";
    EXPECT_FALSE(shown(ui().completePanel.get())) << "the panel waits 2 s";
    // At 60 frames a second the 2 s wait is 120 frames; 125 steps land just after it.
    game->step(125);
    ASSERT_TRUE(shown(ui().completePanel.get()));
    EXPECT_TRUE(shown(ui().goldPanel.get()));
    EXPECT_FALSE(shown(ui().keyPanel.get()));
    EXPECT_FALSE(shown(ui().levelName.get()));
    EXPECT_EQ(record().gold, 160) << "the level's gold is credited";

    ASSERT_TRUE(game->runUntil([&] { return noThanksShown(); }, 8.0)) << "no thanks fades in after the count";
    ASSERT_TRUE(press("CompletePanel.NoThanks"));
    EXPECT_FALSE(shown(ui().completePanel.get()));
    ASSERT_TRUE(shown(ui().unlockPanel.get()));

    // A warning on top takes the finger until it is closed.
    ui().ShowWarning("Video loaded fail\nPlease try again!");
    EXPECT_FALSE(press("UnlockPanel.Continue"));
    // The refused press is still traced, with the reason it failed. This reads the last press
    // event, so it must come before the next press.
    EXPECT_EQ(game->traceEvents("press").back().value("reason", "").rfind("covered by ", 0), 0u);
    ASSERT_TRUE(press("WarningPopup.BtnClick"));
    ASSERT_TRUE(press("UnlockPanel.Continue"));
    if (keys == 3) {
      ASSERT_TRUE(shown(ui().chestPanel.get())) << "three keys open the chest room";
      EXPECT_FALSE(shown(ui().mainMenu.get()));
      for (int chest = 0; chest < 3; ++chest) {
        // All chests share one binding, so each pass presses whichever chest can still be pressed
        // and spends one of the three keys.
        ASSERT_TRUE(press("ChestLucky.OnClick"));
        game->step(5);
      }
      EXPECT_EQ(record().key, 0) << "the room's keys are spent";
      // The predicate does the pressing itself: it retries, a frame at a time, until Cancel
      // accepts the press.
      ASSERT_TRUE(game->runUntil([&] { return press("ChestController.Cancel"); }, 5.0));
    }
    // The panels have different types, so the list names their common base; a plain braced list
    // could not deduce one.
    for (const engine::Component* c : std::initializer_list<const engine::Component*>{
             ui().completePanel.get(), ui().unlockPanel.get(), ui().chestPanel.get(), ui().warning.get(), ui().losePanel.get()})
      EXPECT_FALSE(shown(c));
    EXPECT_TRUE(shown(ui().mainMenu.get()));
    EXPECT_TRUE(shown(flow().panelTapToStart.get()));
    // The record holds index 5 after the win, and captions show the index plus one.
    EXPECT_EQ(caption(), "LEVEL 6") << "the next level is prepared in the same scene";
    EXPECT_TRUE(runner().isStart);
  }
}

TEST_F(Hub, FinishedStructureGoesToTheBuildingScreen) {
  // Neither index is a bonus level (13 & 3 is 1, 14 & 3 is 2), so both have a structure to finish.
  for (int level : {13, 14}) {
    SCOPED_TRACE("level index " + std::to_string(level));
    record().gold = 10;
    startLevel(level);
    flow().Button_TapToStart();
    flow().Update_Gold(40);
    ASSERT_TRUE(House::Ins) << "a normal level ends at its structure";
    // A ratio of 100 means the structure is finished, which sends the end of the level to the
    // building screen instead of the complete panel.
    House::Ins->_ratioBuild = 100;
    flow().Show_Game_End();
    EXPECT_EQ(record().gold, 50) << "the gold is added at once";
    EXPECT_EQ(record().level, level + 1);
    EXPECT_TRUE(shown(flow().endBuild.get()));
    EXPECT_EQ(shown(ui().rate.get()), level == 14) << "the rate popup comes at level index 14 only";
    // Waits past the 2 s after which the complete panel would have appeared, to show that it was
    // skipped and not merely late.
    game->step(130);
    EXPECT_FALSE(shown(ui().completePanel.get()));
    // Closed by hand so that the second pass sees screens its own level opened, not ones left from
    // the first.
    flow().endBuild->gameObject()->SetActive(false);
    ui().rate->gameObject()->SetActive(false);
  }
}

TEST_F(Hub, SpecialMapCompleteGoesStraightBackToTheMenu) {
  flow().Show_Game_Start(false, true, 2, "SHOOT");
  game->step(1);
  flow().Button_TapToStart();
  flow().Show_Game_End();
  ASSERT_TRUE(game->runUntil([&] { return noThanksShown(); }, 10.0));
  ASSERT_TRUE(press("CompletePanel.NoThanks"));
  EXPECT_FALSE(shown(ui().unlockPanel.get()));
  EXPECT_TRUE(shown(ui().mainMenu.get()));
  EXPECT_FALSE(flow().isSpecialMap);
}

TEST_F(Hub, LoseRestartReplaysTheSameLevel) {
  // Kinds 1 to 5 all get counted maps, so whichever kind is drawn, the gold count identifies the
  // map. Kind 0 is generated and reads as -1 both times.
  data().mapSwim = data().mapHitRun = data().mapFly = data().mapRaceAnimal = data().mapBoss = countedMaps(5);
  // Index 35 is a bonus level whose kind is drawn at random, so the replay holds only if the
  // restart reuses the remembered kind and map.
  startLevel(35);
  const int kind = flow()._oldBonusId;
  const int map = authoredMapBuilt();
  flow().Button_TapToStart();
  game->step(20);
  ui().ShowLose();
  ASSERT_TRUE(game->runUntil([&] { return shown(ui().losePanel->resetBtn.get()); }, 8.0)) << "after the countdown";
  ASSERT_TRUE(press("LosePanel.Restart"));
  EXPECT_FALSE(shown(ui().losePanel.get()));
  EXPECT_EQ(record().level, 35);
  EXPECT_EQ(flow()._oldBonusId, kind);
  EXPECT_EQ(authoredMapBuilt(), map);
  EXPECT_TRUE(runner().isStart);
}

TEST_F(Hub, OnSceneBannerSwapsWithTheRunScreen) {
  startLevel(0);
  flow().Button_TapToStart();
  ui().Show_TextOnScene("TAP TAP TAP!", true);
  EXPECT_TRUE(shown(ui().txtOnScene->gameObject()));
  EXPECT_EQ(ui().txtOnScene->text, "TAP TAP TAP!");
  EXPECT_FALSE(shown(flow().panelGameplay.get()));
  EXPECT_FALSE(shown(flow().txtLevel->gameObject()));
  // Hiding must leave the text alone, so a different string is passed to show that it is not taken
  // over.
  ui().Show_TextOnScene("ignored", false);
  EXPECT_FALSE(shown(ui().txtOnScene->gameObject()));
  EXPECT_EQ(ui().txtOnScene->text, "TAP TAP TAP!");
  EXPECT_TRUE(shown(flow().panelGameplay.get()));
  EXPECT_TRUE(shown(flow().txtLevel->gameObject()));
}

TEST_F(Hub, SettingsShowTheLevelJumpOnlyInTestBuilds) {
  for (bool isTest : {false, true}) {
    // The flag is set before the popup opens, and the second pass flips it in the same game, so
    // the button has to follow the flag at each opening.
    data().isTest = isTest;
    ASSERT_TRUE(press("UIManager.ShowSetting"));
    EXPECT_TRUE(shown(ui().SettingPopup->content()));
    EXPECT_EQ(shown(ui().SettingPopup->btnCheatLevel.get()), isTest);
    ASSERT_TRUE(press("SettingPopup.Hide"));
    EXPECT_FALSE(shown(ui().SettingPopup->content()));
  }
}

}  // namespace
