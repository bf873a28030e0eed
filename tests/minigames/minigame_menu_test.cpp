// The mini-game menu: the mode button by saved level (hidden, locked, cycling icons), the panel's
// entries and their locks, and the one-time offers of a newly reached mode.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/flow_game.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "minigames/MiniGameManager.h"

using namespace game;

namespace {

// Runs the mini-game menu inside a running game. The tests set the saved level and the built
// ratio, start a level, step frames, then compare the menu's public fields and the flow's state
// with what that level should give. Saved levels count from 0 while captions and lock labels count
// from 1, so saved level 9 reads "LEVEL 10". Locks and offers already made carry over from one
// start to the next within a test, so the order of the starts matters.
class MiniGameMenu : public test::FlowGame {
 protected:
  MiniGameManager& menu() { return *MiniGameManager::Instance; }
  bool buttonShown() { return menu().btnMode->activeInHierarchy(); }
  bool offerShown() { return menu().screenUnlockOffer->activeInHierarchy(); }
  bool panelShown() { return menu().groupSpin->activeInHierarchy(); }
  const engine::Texture* icon() { return menu().imgModeBtn->sprite.get(); }
  // Entry ids start at 1 and the list at 0, so id 2 reads index 1. An id outside the list makes
  // at() throw instead of reading a wrong entry.
  MinigameItem& entry(int id) { return *menu().minigame.at(static_cast<size_t>(id - 1)); }
  // A normal start at saved level index `lv` with the structure under construction part built.
  void startAt(int lv, int ratio = 40) {
    // Set before the start, because the start is what decides on an offer, and a ratio of 0
    // prevents one. The record must already hold a structure, as back() needs a non-empty list.
    record().buildComplete.back().ratio = ratio;
    startLevel(lv);
  }
};

TEST_F(MiniGameMenu, TheModeButtonShowsFromSavedLevelSixWithAnIconChangingEveryThreeSeconds) {
  startAt(5);
  EXPECT_FALSE(buttonShown());
  // Four seconds at 60 frames a second, longer than one three-second beat, so a hidden cycle would
  // have set an icon by now.
  game->step(4 * 60);
  EXPECT_EQ(icon(), nullptr) << "no icon cycle while the button is hidden";

  startAt(6);
  ASSERT_TRUE(buttonShown());
  const double shownAt = engine::Time::time;
  // A second start does not start a second cycle: changes still come on the same three-second beat.
  game->step(90);
  // This start comes 1.5 s into the first beat. A restarted cycle would change the icon at 4.5 s,
  // and 4.5 / 3 = 1.5 is far from a whole number, so the beat check below would fail.
  startAt(7);
  std::vector<double> changes;
  std::set<const engine::Texture*> seen;
  const engine::Texture* last = icon();
  // Stepping single frames times a change to within one frame. A beat that keeps the same picture
  // records nothing, so the later checks ask for multiples of three seconds and not for a change
  // on every beat.
  for (int f = 0; f < 40 * 60; ++f) {
    game->step(1);
    if (icon() != last) {
      last = icon();
      changes.push_back(engine::Time::time - shownAt);
      seen.insert(last);
    }
  }
  ASSERT_GE(changes.size(), 5u);
  EXPECT_NEAR(changes[0], 3.0, 0.05);
  // The tolerance is a share of a beat: 0.02 of 3 s allows 0.06 s either way.
  for (double t : changes) EXPECT_NEAR(t / 3.0, std::round(t / 3.0), 0.02) << "a change at " << t << " s";
  EXPECT_GE(seen.size(), 3u) << "the icons are drawn from every mode";
  EXPECT_TRUE(buttonShown());
  startAt(5);
  EXPECT_FALSE(buttonShown()) << "back at a low level the button hides again";
}

TEST_F(MiniGameMenu, TheModeButtonStaysLockedUntilTheShownLevelReachesTen) {
  EXPECT_EQ(menu().txtLv->text, "LEVEL 10");
  startAt(8);  // shown as level 9
  EXPECT_TRUE(menu().isLock);
  EXPECT_TRUE(menu().objLock->activeSelf());
  ASSERT_TRUE(press("MiniGameManager.Button_Spin")) << "a locked button can be tapped";
  EXPECT_FALSE(panelShown()) << "and does nothing";

  startAt(9);  // shown as level 10
  EXPECT_FALSE(menu().isLock);
  EXPECT_FALSE(menu().objLock->activeSelf());
  ASSERT_TRUE(press("MiniGameManager.Button_Spin"));
  EXPECT_TRUE(panelShown());
  EXPECT_FALSE(entry(1).isLock) << "swimming is open from level 10";
  EXPECT_FALSE(entry(1).objLocked->activeSelf());
  EXPECT_NE(entry(1).imgMode->sprite, nullptr) << "an open entry shows its mode's picture";
  EXPECT_TRUE(entry(2).isLock) << "shooting opens at level 11";
  EXPECT_TRUE(entry(2).objLocked->activeSelf());
  EXPECT_EQ(entry(2).txtLevel->text, "LEVEL 11");
  EXPECT_EQ(entry(2).txtName->text, "SHOOT");
  ASSERT_TRUE(press("MiniGameManager.Button_Close"));
  EXPECT_FALSE(panelShown());
}

TEST_F(MiniGameMenu, ALockedEntryIgnoresItsButtonAndAnOpenOneStartsItsMode) {
  startAt(9);
  ASSERT_TRUE(press("MiniGameManager.Button_Spin"));
  // Called directly with its own id to reach the locked second entry, since the press by name
  // below lands on the first one.
  entry(2).Button_Start(2);
  game->step(1);
  EXPECT_FALSE(flow().isSpecialMap);
  EXPECT_TRUE(panelShown());
  EXPECT_EQ(caption(), "LEVEL 10");

  ASSERT_TRUE(press("MinigameItem.Button_Start")) << "the first entry, swimming, is open";
  EXPECT_TRUE(flow().isSpecialMap);
  EXPECT_EQ(runner().mode, PlayMode::Swimning);
  EXPECT_EQ(caption(), "SWIM");
  EXPECT_FALSE(panelShown());
  EXPECT_FALSE(offerShown()) << "a special level never offers";
}

TEST_F(MiniGameMenu, ShootingIsOfferedOnceAtSavedLevelTenAndPlaysAShootingMap) {
  startAt(10);
  ASSERT_TRUE(offerShown());
  EXPECT_EQ(menu().valueMode, static_cast<int>(PlayMode::Run_Hit));
  EXPECT_NE(menu().imgOffer->sprite, nullptr);
  ASSERT_TRUE(press("MiniGameManager.Offer_Close"));
  EXPECT_FALSE(offerShown());
  EXPECT_FALSE(flow().isSpecialMap) << "closing only hides the offer";

  // Level and ratio are the same as in the first start, so only the memory of the earlier offer
  // can hold this one back.
  startAt(10, 40);
  EXPECT_FALSE(offerShown()) << "replaying the level does not offer again";

}

TEST_F(MiniGameMenu, PlayingTheOfferStartsAShootingMapWithNoTitle) {
  startAt(10);
  ASSERT_TRUE(press("MiniGameManager.Offer_Play"));
  EXPECT_FALSE(offerShown());
  EXPECT_TRUE(flow().isSpecialMap);
  EXPECT_EQ(runner().mode, PlayMode::Run_Hit);
  EXPECT_EQ(flow().levelType, "Shoot") << "a map of the shooting list";
  // The same kind of start from a menu entry shows the mode's name, but through the offer the
  // caption stays empty.
  EXPECT_EQ(caption(), "");
  EXPECT_EQ(record().level, 10) << "a special level leaves the saved level alone";
}

TEST_F(MiniGameMenu, OffersComeOnlyAtTheirLevelsAfterANormalStartWithSomethingBuilt) {
  struct Case {
    int lv;
    int ratio;
    bool special;
    PlayMode offered;  // Normal: no offer
  };
  // The rows share one game and run in rising level order, so each start builds on the locks and
  // offers left by the rows before it.
  const Case cases[] = {
      {10, 0, false, PlayMode::Normal},   // nothing built yet
      {10, 40, true, PlayMode::Normal},   // a special level
      {11, 40, false, PlayMode::Normal},
      {12, 40, false, PlayMode::Fly},
      {16, 40, false, PlayMode::PigRace},
      {22, 40, false, PlayMode::Boss},
      {30, 40, false, PlayMode::Jump},
      {31, 40, false, PlayMode::Normal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lv);
    // Read before this row's own start, so it shows the lock as the level 10 starts left it.
    if (c.lv == 11) {
      EXPECT_TRUE(menu().dicMode.at(PlayMode::Fly).isLock) << "flying opens at 12";
    }
    record().buildComplete.back().ratio = c.ratio;
    record().level = c.lv;
    flow().Show_Game_Start(false, c.special, 1, "SWIM");
    game->step(1);
    EXPECT_EQ(offerShown(), c.offered != PlayMode::Normal);
    // A start without an offer must bring valueMode back to Run_Hit: level 30 sets it to Jump, and
    // level 31 returns it.
    const PlayMode expected = c.offered == PlayMode::Normal ? PlayMode::Run_Hit : c.offered;
    EXPECT_EQ(menu().valueMode, static_cast<int>(expected));
    // Closed here so that an offer left open cannot pass for the next row's.
    if (offerShown()) press("MiniGameManager.Offer_Close");
  }
  // The records open as the level reaches theirs; only what was shown counts as offered.
  EXPECT_FALSE(menu().dicMode.at(PlayMode::Jump).isLock);
  EXPECT_TRUE(menu().dicMode.at(PlayMode::Fly).isOffer);
  // Both level 10 rows were refused, one for ratio 0 and one for being special, so shooting still
  // counts as not offered.
  EXPECT_FALSE(menu().dicMode.at(PlayMode::Run_Hit).isOffer);
}

}  // namespace
