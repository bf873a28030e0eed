// The unlock panel after a won level: the skin's progress count and its bar, the claim and lose-it
// controls at 100 %, which item a visit shows, the weapon offer, the video claim and the claim panel.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/flow_game.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "rewards/ChestController.h"
#include "rewards/ClaimOutfitPanel.h"
#include "rewards/UnlockPanel.h"
#include "services/RewardedVideo.h"
#include "support/ScriptedVideos.h"
#include "shop/CharacterModel.h"

using namespace game;

namespace {

// Opens the panel on a planted save record, lets it count, and then checks the controls, the
// record and the analytics events together. A test first plants the saved item and the locked
// skins, then calls ShowUnlockPanel and OpenUnlockPanel in that order, and presses controls by
// name. Video rewards wait in pendingReward until the test runs them, so the state before and
// after a video can be told apart. The helper below counts a null reference as not shown.
bool shown(const engine::Ref<engine::GameObject>& g) { return g && g->activeInHierarchy(); }

class UnlockPanelTest : public test::FlowGame, public test::ScriptedVideos {
 protected:

  UnlockPanel& panel() { return *UnlockPanel::Ins; }
  bool panelShown() { return panel().gameObject()->activeInHierarchy(); }

  // Every skin owned except `locked`, and the saved item.
  void plant(UnlockItem item, std::set<int> locked) {
    // Writes the flag of every skin, locked or not, so a case does not inherit unlocks from the
    // one before it. The worn skin, the weapons and the keys are left alone.
    for (auto& s : record().listCharSkin) s.isUnlock = !locked.count(s.id);
    record().unlockItem = item;
  }

  // The panel opened as the end of a level opens it; returns the progress texts it counted through.
  std::vector<std::string> openAndCount() {
    ui().ShowUnlockPanel();
    panel().OpenUnlockPanel();
    std::vector<std::string> seen;
    // At 0.05 s, or three frames, a value, 21 values need about 63 frames; 90 leave room for the
    // last one to settle. A panel that closes itself ends the loop early.
    for (int f = 0; f < 90 && panelShown(); ++f) {
      // Read before the step, so the starting value is caught too; a text that stays for several
      // frames is stored once.
      if (seen.empty() || seen.back() != panel().txtProgress->text) seen.push_back(panel().txtProgress->text);
      game->step(1);
    }
    return seen;
  }

  static std::vector<std::string> percents(int from, int to) {
    std::vector<std::string> out;
    // Both ends are included: 40 to 60 gives 21 texts, as a visit that adds twenty does.
    for (int v = from; v <= to; ++v) out.push_back(std::to_string(v) + "%");
    return out;
  }

  // A ratio of two widths, so the check does not depend on the size of the layout.
  float barFraction() { return panel().progressScaler->rect().width / panel().progressParent->rect().width; }
  float revealFraction() {
    return panel().rewardScaler->rect().height / panel().shadow->rectTransform()->rect().height;
  }

  // Skin parts the runner wears (none for the starting skin).
  int wornParts() {
    int n = 0;
    // An entry counts once, either for having a 3D object or for a skin mesh whose own object is
    // active. The mesh is tested for null first because an entry may have none.
    for (const SkinModel& s : runner().characterModel->listSkinModel) n += s.obj_3D || (s.skinMesh3D && s.skinMesh3D->gameObject()->activeSelf());
    return n;
  }

};

TEST_F(UnlockPanelTest, VisitCountsTwentyMoreAndFullProgressOffersTheClaim) {
  struct Case {
    UnlockItem saved;
    int from, to;
  };
  // The first case saves skin 0, which plant has marked as owned, so a new skin must be drawn.
  // Skin 4 is the only locked one, which is why all three cases end with id 4.
  for (Case c : {Case{{0, 0.0f}, 0, 20}, Case{{4, 40.0f}, 40, 60}, Case{{4, 80.0f}, 80, 100}}) {
    SCOPED_TRACE("saved at " + std::to_string(c.saved.progress));
    plant(c.saved, {4});
    EXPECT_EQ(openAndCount(), percents(c.from, c.to)) << "one value every 0.05 s, 21 in all";
    EXPECT_EQ(record().unlockItem.id, 4);
    EXPECT_EQ(record().unlockItem.progress, static_cast<float>(c.to)) << "the visit is stored in the record";
    EXPECT_NEAR(barFraction(), c.to / 100.0f, 1e-3);
    EXPECT_NEAR(revealFraction(), c.to / 100.0f, 1e-3);
    EXPECT_TRUE(shown(panel().skinObj));
    EXPECT_FALSE(shown(panel().weaponObj));
    const bool full = c.to == 100;
    EXPECT_EQ(shown(panel().btnContinue), !full);
    EXPECT_EQ(shown(panel().btnGetIt), full);
    EXPECT_FALSE(shown(panel().btnLoseIt)) << "1.5 s in, lose-it still waits";
    // Closes the panel so that the next case opens it afresh in the same game.
    ui().HideAll();
  }
  // Events add up over the three cases, so a single one means that the visits ending at 20 and 60
  // offered nothing.
  ASSERT_EQ(analytics("ads_reward_offer").size(), 1u) << "only the full item is offered";
  EXPECT_EQ(analytics("ads_reward_offer")[0]["params"], nlohmann::json::parse(R"([["placement", "unlock_skin_offer"]])"));
}

TEST_F(UnlockPanelTest, LoseItComesThreeSecondsAfterFullProgressAndDrawsANewSkin) {
  plant({4, 80.0f}, {4, 5});
  ui().ShowUnlockPanel();
  panel().OpenUnlockPanel();
  auto* group = panel().btnLoseIt->GetComponent<engine::CanvasGroup>();
  // 177 frames after opening the control still refuses the press; four more make 181, just past
  // three seconds. The change is thus pinned to a few frames.
  game->step(3 * 60 - 3);
  EXPECT_FALSE(press("UnlockPanel.LoseIt"));
  game->step(4);
  ASSERT_TRUE(shown(panel().btnLoseIt));
  EXPECT_LT(group->alpha, 0.2f) << "it fades in";
  // This makes 36 frames since the refused press, enough for the fade to reach full alpha.
  game->step(32);
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);

  ASSERT_TRUE(press("UnlockPanel.LoseIt"));
  EXPECT_FALSE(panelShown());
  EXPECT_TRUE(shown(ui().mainMenu));
  // Drawing leaves the progress at zero; the twenty is added when the panel is next opened.
  EXPECT_EQ(record().unlockItem.progress, 0.0f) << "a new skin is drawn";
  // Indexes the list by position while plant goes by id, so this relies on the two agreeing.
  EXPECT_FALSE(record().listCharSkin[4].isUnlock);
}

TEST_F(UnlockPanelTest, ItemThatCannotGoOnIsReplacedByANewSkinAtTwenty) {
  struct Case {
    const char* what;
    UnlockItem saved;
    std::set<int> locked;
  };
  // Skin 11 has no icon in the table.
  for (const Case& c : {Case{"saved at 100 and not claimed", {4, 100.0f}, {4, 5}},
                        Case{"already unlocked", {4, 40.0f}, {5}}, Case{"no icon", {11, 40.0f}, {5}}}) {
    SCOPED_TRACE(c.what);
    plant(c.saved, c.locked);
    EXPECT_EQ(openAndCount(), percents(0, 20));
    // Only membership is checked, because with skins 4 and 5 both locked the draw may give either.
    EXPECT_TRUE(c.locked.count(record().unlockItem.id)) << record().unlockItem.id;
    EXPECT_EQ(record().unlockItem.progress, 20.0f);
    ui().HideAll();
  }
}

TEST_F(UnlockPanelTest, NothingToShowLeavesAsContinueDoes) {
  // No locked skin left, and a locked skin without an icon as the only one to draw.
  for (std::set<int> locked : {std::set<int>{}, std::set<int>{11}}) {
    plant({0, 0.0f}, locked);
    ui().ShowUnlockPanel();
    panel().OpenUnlockPanel();
    game->step(1);
    EXPECT_FALSE(panelShown());
    EXPECT_TRUE(shown(ui().mainMenu));
    // A visit with nothing to show must not add its twenty to the record.
    EXPECT_EQ(record().unlockItem.progress, 0.0f);
  }
}

TEST_F(UnlockPanelTest, WeaponOfferLeavesTheSkinProgressAlone) {
  plant({4, 40.0f}, {4});
  // The offer lives on the runner and has to be set before the panel opens, which then shows the
  // weapon in place of the skin.
  runner().prefabWeaponOffer = "Weapon_Sword";
  runner().idWeaponOffer = 2;
  // Locked by hand, so that the unlock checked after the claim is a real change.
  record().listWeapon[2].isUnlock = false;
  ui().ShowUnlockPanel();
  panel().OpenUnlockPanel();
  game->step(30);
  EXPECT_TRUE(shown(panel().weaponObj));
  EXPECT_FALSE(shown(panel().skinObj));
  EXPECT_FALSE(shown(panel().progressParent->gameObject()));
  EXPECT_FALSE(shown(panel().btnContinue));
  EXPECT_TRUE(shown(panel().btnGetIt));
  EXPECT_FALSE(shown(ui().goldPanel) || shown(ui().keyPanel) || shown(ui().levelName));
  EXPECT_EQ(record().unlockItem.progress, 40.0f);
  ASSERT_EQ(analytics("ads_reward_offer").size(), 1u);
  EXPECT_EQ(analytics("ads_reward_offer")[0]["params"], nlohmann::json::parse(R"([["placement", "unlock_weapon_offer"]])"));

  ASSERT_TRUE(press("UnlockPanel.Claim"));
  ASSERT_TRUE(pendingReward);
  pendingReward();
  game->step(1);
  EXPECT_EQ(record().idWeapon, 2);
  EXPECT_TRUE(record().listWeapon[2].isUnlock);
  EXPECT_TRUE(runner().prefabWeaponOffer.empty()) << "the offer ends with the claim";
  ClaimOutfitPanel& claim = *ui().claimPanel;
  ASSERT_TRUE(shown(claim.gameObject()));
  EXPECT_EQ(claim.rewardImg->rectTransform()->sizeDelta, engine::vec2(520.0f, 520.0f));
  EXPECT_EQ(record().unlockItem.progress, 40.0f);
  EXPECT_EQ(record().unlockItem.id, 4);
}

TEST_F(UnlockPanelTest, DecliningAWeaponKeepsTheSkinOnItsWay) {
  plant({4, 40.0f}, {4});
  runner().prefabWeaponOffer = "Weapon_Sword";
  runner().idWeaponOffer = 2;
  ui().ShowUnlockPanel();
  panel().OpenUnlockPanel();
  // The press is tried on each frame and fails until the control appears, so the wait ends on the
  // first press that works. Four seconds cover its delay of three.
  ASSERT_TRUE(game->runUntil([&] { return press("UnlockPanel.LoseIt"); }, 4.0));
  EXPECT_TRUE(runner().prefabWeaponOffer.empty());
  EXPECT_EQ(record().unlockItem.id, 4);
  EXPECT_EQ(record().unlockItem.progress, 40.0f);
}

TEST_F(UnlockPanelTest, ClaimedSkinIsWornAtOnceAndUnlocked) {
  plant({1, 80.0f}, {1});
  // A baseline of zero, without which the count above zero after the claim would prove nothing.
  ASSERT_EQ(wornParts(), 0) << "the starting skin wears no parts";
  openAndCount();
  ASSERT_TRUE(press("UnlockPanel.Claim"));
  // The video's placement differs from that of the offer event, which is "unlock_skin_offer" for a
  // skin.
  EXPECT_EQ(placements, std::vector<std::string>{"unlock_end_game"});
  EXPECT_FALSE(record().listCharSkin[1].isUnlock) << "nothing before the video closes";
  pendingReward();
  game->step(1);
  EXPECT_TRUE(record().listCharSkin[1].isUnlock);
  EXPECT_EQ(record().idCharSkin, 1);
  EXPECT_GT(wornParts(), 0);
  ASSERT_TRUE(shown(ui().claimPanel->gameObject()));
  ASSERT_EQ(analytics("ads_reward_complete").size(), 1u);
  EXPECT_EQ(analytics("ads_reward_complete")[0]["params"], nlohmann::json::parse(R"([["placement", "unlock_end_game"]])"));

  ASSERT_TRUE(press("ClaimOutfitPanel.Close"));
  EXPECT_FALSE(shown(ui().claimPanel->gameObject()));
  EXPECT_TRUE(shown(ui().mainMenu));
  EXPECT_TRUE(shown(ui().goldPanel));

  // The next visit draws among the skins still locked: none is left here.
  ui().ShowUnlockPanel();
  panel().OpenUnlockPanel();
  game->step(1);
  EXPECT_FALSE(panelShown());
}

// With three keys the claim card's close leads into the chest room: the card goes first, whatever the
// key count, so nothing of the chain stays above the room.
TEST_F(UnlockPanelTest, TheClaimCardClosesBeforeTheChestRoomShows) {
  for (int keys : {2, 3}) {
    SCOPED_TRACE(std::to_string(keys) + " keys");
    // Planted again on each pass, since the claim in the first one unlocks skin 1 and changes the
    // saved item.
    plant({1, 80.0f}, {1, 2});
    record().key = keys;
    openAndCount();
    ASSERT_TRUE(press("UnlockPanel.Claim"));
    pendingReward();
    game->step(1);
    ASSERT_TRUE(shown(ui().claimPanel->gameObject()));
    ASSERT_TRUE(press("ClaimOutfitPanel.Close"));
    EXPECT_FALSE(shown(ui().claimPanel->gameObject()));
    EXPECT_FALSE(panelShown());
    // Two keys lead to the main menu and three to the chest room, so both sides of the limit are
    // tried.
    EXPECT_EQ(shown(ui().chestPanel->gameObject()), keys == 3);
    if (keys < 3) {
      EXPECT_TRUE(shown(ui().mainMenu));
    }
    EXPECT_FALSE(press("ClaimOutfitPanel.Close")) << "the card's control is gone with it";
    if (keys == 3) {
      ASSERT_TRUE(press("ChestLucky.OnClick")) << "the room takes taps";
      ui().ResetGame();
      game->step(1);
    }
  }
}

TEST_F(UnlockPanelTest, NoVideoChangesNothing) {
  videoReady = false;
  plant({1, 80.0f}, {1});
  openAndCount();
  // The control still takes the press and the placement is recorded; only the reward fails to
  // come.
  ASSERT_TRUE(press("UnlockPanel.Claim"));
  EXPECT_EQ(placements, std::vector<std::string>{"unlock_end_game"});
  game->step(30);
  EXPECT_TRUE(panelShown());
  EXPECT_FALSE(shown(ui().claimPanel->gameObject()));
  EXPECT_FALSE(record().listCharSkin[1].isUnlock);
  EXPECT_EQ(record().idCharSkin, 0);
  EXPECT_TRUE(analytics("ads_reward_complete").empty());
}

}  // namespace
