// The chest room after a level: when its locked skin comes (first room ever, later rooms, after the key
// video), gold when no skin is left, the prize amounts and their labels, keys, the key video once,
// and the gold paid against the analytics sink.
#include <set>

#include "core/flow_game.h"
#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rewards/ChestController.h"
#include "rewards/ChestLucky.h"
#include "services/RewardedVideo.h"

using game::ChestController;
using game::ChestLucky;

namespace {

// Fixture shared by all the chest room tests, under four alias names so that the tests report as
// separate suites. The order in a test matters: the first-room flag, the owned skins and the
// reward table are set before openRoom, and the chests are tapped only after it. Gold and skins
// are then read from the player's record, and events from the analytics sink.
class ChestRoomTest : public test::FlowGame {
 protected:
  // The player installed by videos() captures this fixture, so it has to be gone before the
  // fixture is destroyed.
  void TearDown() override { game::SetRewardedVideoService(nullptr); }

  ChestController& room() { return *ui().chestPanel; }
  // A null reference counts as hidden, and so does an active object under an inactive parent.
  bool shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); }

  // The room as the hub opens it after the unlock panel.
  void openRoom(int keys = 3) {
    // The keys must be in the record before ShowChest, because the room takes its own count from
    // them on entry.
    record().key = keys;
    ui().ShowChest();
    game->step(1);
  }
  // Sets the same store key that the room leaves behind after the very first visit.
  void notFirstRoom() { engine::Store::SetInt("FirstOpenChest", 1); }
  void ownFirstHalfOfSkins() {
    // The half is rounded down, the same bound that the drawn skin is checked against. Table and
    // record share their indices.
    for (size_t i = 0; i < data().listCharSkin.size() / 2; ++i) record().listCharSkin[i].isUnlock = true;
  }

  // Taps the first closed chest on screen and waits for its payout; true when that opening gave the skin.
  bool openNextChest() {
    // The flag stays set once the skin is given, so only the opening that turns it from false to
    // true counts.
    const bool before = room().isGetSpecial;
    EXPECT_TRUE(press("ChestLucky.OnClick")) << "a closed chest is on screen";
    game->step(70);
    return !before && room().isGetSpecial;
  }

  // A video player that always pays (or, with `plays` false, never starts).
  void videos(bool plays) {
    // The reward callback runs inside the call, before it returns, so the three extra keys are
    // there as soon as the press on the video button is over. With `plays` false the placement is
    // still noted, but nothing is paid.
    game::SetRewardedVideoService([plays, this](std::function<void()> onReward, const std::string& placement) {
      placements.push_back(placement);
      if (plays) onReward();
      return plays;
    });
  }

  // Event parameters are an ordered list of name and value pairs, so [0][1] is the value of the
  // first pair, here the placement.
  int analyticsCount(const std::string& event, const std::string& placement) {
    int n = 0;
    for (const auto& e : analytics(event))
      if (e["event"] == event && e["params"][0][1] == placement) ++n;
    return n;
  }
  // Sums the amount, the value of the second pair, over events whose source is open_chest. Gold
  // from other sources stays out of the sum.
  int chestGoldLogged() {
    int sum = 0;
    for (const auto& e : analytics("gold_earn"))
      if (e["params"][0][1] == "open_chest") sum += e["params"][1][1].get<int>();
    return sum;
  }

  // Placements asked of the video player, in order, including requests that never started a video.
  std::vector<std::string> placements;
};

using ChestRoomSkin = ChestRoomTest;
using ChestRoomPrize = ChestRoomTest;
using ChestRoomKeys = ChestRoomTest;
using ChestRoomVideo = ChestRoomTest;

TEST_F(ChestRoomSkin, FirstRoomGivesItOnExactlyOneFreeOpening) {
  std::set<int> openings;
  // Fixed seeds keep the random draw repeatable, while several of them let it vary.
  for (uint64_t seed : {1, 2, 3, 4, 5, 6}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    test::HarnessOptions options;
    options.seed = seed;
    // Each seed boots its own game, so every pass meets a first room again and the event count
    // below starts from zero.
    boot(options);
    openRoom();
    const int skin = room().skin;
    // Index 0 is never the prize, and -1 would mean that no skin is left. Stopping here also keeps
    // the lookup by `skin` below in range.
    ASSERT_GE(skin, 1);
    ASSERT_LT(skin, static_cast<int>(data().listCharSkin.size()) / 2) << "the skin comes from the first half of the table";
    EXPECT_TRUE(room().bestReward->enabled());
    // The skin picture and the gold picture stand for the same top prize, so just one of them may
    // show.
    EXPECT_FALSE(shown(room().bestRewardGold));
    int given = 0;
    for (int opening = 1; opening <= 3; ++opening)
      if (openNextChest()) ++given, openings.insert(opening);
    EXPECT_EQ(given, 1);
    EXPECT_TRUE(record().listCharSkin[static_cast<size_t>(skin)].isUnlock);
    EXPECT_EQ(record().idCharSkin, skin) << "the runner wears it";
    // The skin is logged as a completed reward although this test never presses the video button.
    EXPECT_EQ(analyticsCount("ads_reward_complete", "chest_reward"), 1);
    EXPECT_TRUE(engine::Store::HasKey("FirstOpenChest"));
  }
  EXPECT_GT(openings.size(), 1u) << "the opening that gives the skin is drawn, not fixed";
}

TEST_F(ChestRoomSkin, LaterRoomsGiveItOnlyAfterTheVideoOnItsFirstOrSecondOpening) {
  notFirstRoom();
  videos(true);
  std::set<int> openings;
  // All six rooms run in one game, so the skins won add up and the first half must still hold a
  // locked one at each visit.
  for (int visit = 0; visit < 6; ++visit) {  // one skin of the first half won per room
    SCOPED_TRACE("room " + std::to_string(visit));
    openRoom();
    const int skin = room().skin;
    ASSERT_GE(skin, 1);
    // Spends all three free keys, which is what brings up the video button.
    for (int opening = 0; opening < 3; ++opening) EXPECT_FALSE(openNextChest()) << "never from the free keys";
    ASSERT_TRUE(press("ChestController.OnShowAds"));
    int givenAt = 0;
    // givenAt stays 0 if none of the three openings gives the skin, and the check after the loop
    // then fails.
    for (int opening = 1; opening <= 3; ++opening)
      if (openNextChest()) {
        EXPECT_EQ(givenAt, 0) << "at most once per room";
        givenAt = opening;
      }
    EXPECT_TRUE(givenAt == 1 || givenAt == 2) << "given at opening " << givenAt;
    openings.insert(givenAt);
    EXPECT_TRUE(record().listCharSkin[static_cast<size_t>(skin)].isUnlock);
    ASSERT_TRUE(press("ChestController.Cancel"));
  }
  // The set is gathered over all six rooms, so the draws must have hit each of the two openings at
  // least once.
  EXPECT_EQ(openings, (std::set<int>{1, 2})) << "both openings after the video can give it";
  EXPECT_EQ(analyticsCount("ads_reward_complete", "chest_reward"), 6);
}

TEST_F(ChestRoomSkin, NoneLeftInTheFirstHalfShowsGoldAndPaysOnlyGold) {
  ownFirstHalfOfSkins();
  videos(true);
  const int idBefore = record().idCharSkin;
  openRoom();
  EXPECT_EQ(room().skin, -1);
  EXPECT_FALSE(room().bestReward->enabled());
  EXPECT_TRUE(shown(room().bestRewardGold));
  const int goldBefore = record().gold;
  int prizes = 0;
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(openNextChest());
  ASSERT_TRUE(press("ChestController.OnShowAds"));
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(openNextChest());
  // Amounts are drawn, so the expected gold is added up from the six opened chests instead of
  // being a fixed number.
  for (const auto& chest : room().lstChest)
    if (chest->isOpened) prizes += chest->value;
  EXPECT_EQ(record().gold, goldBefore + prizes);
  EXPECT_EQ(record().idCharSkin, idBefore);
  // The second half must stay locked: running out of skins in the first half must not make the
  // room reach into it.
  for (size_t i = data().listCharSkin.size() / 2; i < record().listCharSkin.size(); ++i)
    EXPECT_FALSE(record().listCharSkin[i].isUnlock) << "skin " << i;
  EXPECT_EQ(analyticsCount("ads_reward_complete", "chest_reward"), 0);
}

TEST_F(ChestRoomPrize, AmountIsDrawnInRangeAndLabelledOnlyAboveOne) {
  notFirstRoom();
  struct Case {
    int min, max;
    bool labelled;
  };
  for (Case c : {Case{1, 1, false}, Case{2, 2, true}, Case{10, 12, true}}) {
    SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
    // The table is replaced before the room opens, so every chest draws from this single entry.
    // With 10 and 12 the value may be 10, 11 or 12, both ends included.
    room().rewardDefine.lstRewardDefine = {{game::LuckyReward::Gold, {{"render", "model"}, {"model", "Gold_Coin"}}, c.min, c.max}};
    openRoom();
    for (const auto& chest : room().lstChest) {
      EXPECT_GE(chest->value, c.min);
      EXPECT_LE(chest->value, c.max);
      EXPECT_EQ(chest->rewardValue->enabled(), c.labelled);
      // The text is written even when the label is disabled: a prize of 1 has "+1" in a label that
      // does not show.
      EXPECT_EQ(chest->rewardValue->text, "+" + std::to_string(chest->value));
    }
    const int gold = record().gold;
    // The tap goes to the first closed chest, expected to be entry 0 of the list; the assertion on
    // isOpened confirms that before its value is compared.
    ChestLucky& first = *room().lstChest[0];
    openNextChest();
    ASSERT_TRUE(first.isOpened);
    EXPECT_EQ(record().gold, gold + first.value);
    if (c.min == 1 && c.max == 1) {
      EXPECT_EQ(record().gold, gold + 1);
    }
    ui().ResetGame();
    game->step(1);
  }
}

TEST_F(ChestRoomKeys, EnteringHoldsExactlyThreeAndEachOpeningSpendsOne) {
  notFirstRoom();
  openRoom(5);
  EXPECT_EQ(record().key, 3) << "keys above 3 are not kept";
  EXPECT_EQ(room().curKey, 3);
  for (int left : {2, 1, 0}) {
    openNextChest();
    EXPECT_EQ(record().key, left);
    // Icons go out from the end of the list: with 2 keys left, icons 0 and 1 show and icon 2 is
    // hidden.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(shown(room().lstkey[static_cast<size_t>(i)]), i < left) << "key icon " << i;
  }
  EXPECT_FALSE(shown(room().keyParent));
}

TEST_F(ChestRoomKeys, TapsWithoutKeysAreIgnored) {
  notFirstRoom();
  openRoom();
  for (int i = 0; i < 3; ++i) openNextChest();
  const int gold = record().gold;
  // Counts the sounds of every kind so far, so any sound caused by the ignored tap would show as a
  // difference.
  const size_t sounds = game->traceEvents("sound").size();
  // The press succeeds because the control is still active; it is the chest that ignores the tap.
  ASSERT_TRUE(press("ChestLucky.OnClick")) << "the closed chests stay on screen";
  game->step(90);
  int opened = 0;
  for (const auto& chest : room().lstChest) opened += chest->isOpened;
  EXPECT_EQ(opened, 3);
  EXPECT_EQ(record().gold, gold);
  EXPECT_EQ(room().curKey, 0);
  EXPECT_EQ(game->traceEvents("sound").size(), sounds) << "no chest sound";
}

TEST_F(ChestRoomVideo, OnceForThreeMoreKeysThenTheContinueControl) {
  notFirstRoom();
  videos(true);
  openRoom();
  for (int i = 0; i < 3; ++i) openNextChest();
  EXPECT_TRUE(shown(room().btnAction));
  EXPECT_FALSE(shown(room().btnContinue));
  EXPECT_EQ(analyticsCount("ads_reward_offer", "open_chest_offer"), 1);

  ASSERT_TRUE(press("ChestController.OnShowAds"));
  EXPECT_EQ(placements, std::vector<std::string>{"open_chest"});
  EXPECT_EQ(analyticsCount("ads_reward_complete", "open_chest"), 1);
  EXPECT_EQ(room().curKey, 3);
  EXPECT_TRUE(shown(room().keyParent));
  EXPECT_FALSE(shown(room().btnAction));
  int opened = 0;
  for (const auto& chest : room().lstChest) opened += chest->isOpened;
  EXPECT_EQ(opened, 3) << "the chests already opened stay open";

  // Called directly, since the button is hidden by now and a press could not reach it.
  room().OnShowAdsDone();  // a second reward for the same room pays nothing
  EXPECT_EQ(room().curKey, 3);
  EXPECT_EQ(analyticsCount("ads_reward_complete", "open_chest"), 1);

  for (int i = 0; i < 3; ++i) openNextChest();
  EXPECT_TRUE(shown(room().btnContinue));
  EXPECT_FALSE(shown(room().btnAction)) << "never a second video";
  EXPECT_EQ(analyticsCount("ads_reward_offer", "open_chest_offer"), 1);
  // A press on a hidden control reports false.
  EXPECT_FALSE(press("ChestController.OnShowAds"));

  ASSERT_TRUE(press("ChestController.Cancel"));
  EXPECT_FALSE(room().gameObject()->activeInHierarchy());
  EXPECT_TRUE(shown(ui().mainMenu));
  EXPECT_EQ(record().key, 0);
}

TEST_F(ChestRoomVideo, NoVideoChangesNothing) {
  notFirstRoom();
  videos(false);
  openRoom();
  for (int i = 0; i < 3; ++i) openNextChest();
  // True only says that the control took the tap, not that a video played.
  ASSERT_TRUE(press("ChestController.OnShowAds"));
  EXPECT_EQ(placements, std::vector<std::string>{"open_chest"});
  EXPECT_TRUE(shown(room().btnAction)) << "the video button stays for another try";
  EXPECT_FALSE(room().isViewAds);
  EXPECT_EQ(room().curKey, 0);
  EXPECT_EQ(analyticsCount("ads_reward_complete", "open_chest"), 0);
}

TEST_F(ChestRoomPrize, GoldInTheRecordMatchesTheLoggedGoldEvenWhenLeavingAtOnce) {
  notFirstRoom();
  openRoom();
  const int gold = record().gold;
  int prizes = 0;
  for (int i = 0; i < 2; ++i) openNextChest();
  ASSERT_TRUE(press("ChestLucky.OnClick"));
  // Leave beside the video button before the last chest has paid out.
  ASSERT_TRUE(press("ChestController.Cancel"));
  EXPECT_TRUE(shown(ui().mainMenu));
  // The sum takes in the third chest too if it counts as opened, so its prize must have been paid
  // on leaving.
  for (const auto& chest : room().lstChest)
    if (chest->isOpened) prizes += chest->value;
  EXPECT_GT(prizes, 0);
  EXPECT_EQ(record().gold, gold + prizes);
  EXPECT_EQ(chestGoldLogged(), prizes);
  // Runs longer than a normal payout takes, so that a late second payment would be seen.
  game->step(90);
  EXPECT_EQ(record().gold, gold + prizes) << "paid once";
}

}  // namespace
