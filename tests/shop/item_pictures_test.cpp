// Pictures of skins, weapons and prizes: one per item and size, drawn once and kept; none for an item the table
// gives no icon; an icon that cannot be drawn is reported by its text; drawing a skin leaves the game
// as it was; the reward screens leave out a picture that is missing; every place shows a picture drawn
// for its size, and the large one of a reward is drawn before its panel opens.
#include <optional>
#include <string>
#include <vector>

#include "core/flow_game.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "rewards/ChestController.h"
#include "rewards/ClaimOutfitPanel.h"
#include "rewards/UnlockPanel.h"
#include "shop/ItemPictures.h"
#include "shop/SkinItem.h"

using namespace game;

namespace {

// Checks picture making through the game's own tables, record and panels. The fixture picks table
// entries with or without an icon, and the tests ask for pictures by index, description or opened
// panel, then compare texture pointers, sizes, ids and the state of the scene. Pictures outlive
// the call that drew them, so a test that needs a fresh drawing adds a copy of a skin under a key
// of its own. Tests that open panels set the record or the runner's offer first, because the
// panels read them as they open.
class ItemPicturesTest : public test::FlowGame {
 protected:
  // Index 0 is skipped even when it matches, so the item found can be compared with item 0 as a
  // different one. A table whose single match is entry 0 gives nullopt.
  template <class T>
  static std::optional<int> firstWhere(const std::vector<T>& table, bool hasIcon) {
    for (size_t i = 0; i < table.size(); ++i)
      if (table[i].hasIcon == hasIcon && i > 0) return static_cast<int>(i);
    return std::nullopt;
  }
  int skinWith(bool icon) {
    auto i = firstWhere(data().listCharSkin, icon);
    // EXPECT rather than ASSERT, because a gtest ASSERT returns void and cannot stand in a
    // function that returns int. The test goes on with item 0 after the failure is noted.
    EXPECT_TRUE(i) << "the skin table has no skin " << (icon ? "with" : "without") << " an icon";
    return i.value_or(0);
  }
  int weaponWith(bool icon) {
    auto i = firstWhere(data().listWeapon, icon);
    EXPECT_TRUE(i) << "the weapon table has no weapon " << (icon ? "with" : "without") << " an icon";
    return i.value_or(0);
  }
};

// Log lines written while `f` runs.
template <class F>
std::vector<std::string> logged(F&& f) {
  std::vector<std::string> lines;
  // SetSink hands back the sink it replaces. The new one captures `lines` by reference, so the old
  // sink must be back in place before this function returns.
  auto previous = engine::Log::SetSink([&](const char*, const std::string& line) { lines.push_back(line); });
  f();
  engine::Log::SetSink(previous);
  return lines;
}

TEST_F(ItemPicturesTest, AnItemWithAnIconHasOnePictureKept) {
  const int skin = skinWith(true), weapon = weaponWith(true);
  engine::TexturePtr skinPicture = SkinPicture(skin), weaponPicture = WeaponPicture(weapon);
  ASSERT_TRUE(skinPicture);
  ASSERT_TRUE(weaponPicture);
  // Texture pointers are compared, not contents: a second drawing would be another object and fail
  // here even if it looked the same.
  EXPECT_EQ(SkinPicture(skin), skinPicture) << "drawn again";
  EXPECT_EQ(WeaponPicture(weapon), weaponPicture) << "drawn again";
  EXPECT_NE(SkinPicture(0), skinPicture) << "two skins share a picture";
  EXPECT_NE(WeaponPicture(0), weaponPicture) << "two weapons share a picture";
}

TEST_F(ItemPicturesTest, NoPictureForAnItemWithoutAnIconOrOutsideTheTable) {
  const int skins = static_cast<int>(data().listCharSkin.size()), weapons = static_cast<int>(data().listWeapon.size());
  struct Case {
    const char* name;
    engine::TexturePtr picture;
  };
  // The indices tried are the two just outside the table: -1, and the size itself, which is one
  // past the last entry.
  for (const Case& c : {Case{"skin without an icon", SkinPicture(skinWith(false))}, Case{"skin -1", SkinPicture(-1)},
                        Case{"skin past the table", SkinPicture(skins)},
                        Case{"weapon without an icon", WeaponPicture(weaponWith(false))},
                        Case{"weapon -1", WeaponPicture(-1)}, Case{"weapon past the table", WeaponPicture(weapons)}})
    EXPECT_FALSE(c.picture) << c.name;
}

TEST_F(ItemPicturesTest, DrawingASkinLeavesTheGameAsItWas) {
  // A copy of the runner that never wakes wears the game's shared authored body material.
  engine::GameObject* shelf = engine::GameObject::Create("Shelf");
  // The shelf must be inactive before the runner is made under it. An active copy would wake, and
  // could then disturb the very instance and colours this test compares.
  shelf->SetActive(false);
  engine::GameObject* authored = engine::TemplateLibrary::Get().Instantiate("Runner", &shelf->transform());
  ASSERT_TRUE(authored);
  const engine::MaterialPtr& shared = authored->GetComponent<InputMove>()->mesh3D->sharedMaterial();
  const engine::vec4 sharedColor = shared->color, runnerColor = runner().mesh3D->sharedMaterial()->color;

  // A skin no other test draws, in a body colour unlike the authored one.
  Data_CharSkin skin = data().listCharSkin[static_cast<size_t>(skinWith(true))];
  // The key has to be new: a picture already kept for this skin would be returned without drawing,
  // and the checks below would pass without testing anything.
  skin.keyID = "skin_recoloured_for_the_picture_test";
  skin.texure_Skin.reset();
  // -1 means no colour found yet. The loop stops at the first colour unlike both the authored and
  // the runner's, since a skin in either colour would hide a recolouring of that material.
  skin.idMaterial = -1;
  for (size_t i = 0; i < data().listColorsChar.size() && skin.idMaterial < 0; ++i)
    if (data().listColorsChar[i] != sharedColor && data().listColorsChar[i] != runnerColor) skin.idMaterial = static_cast<int>(i);
  ASSERT_GE(skin.idMaterial, 0) << "no body colour unlike the runner's";
  data().listCharSkin.push_back(skin);

  InputMove* theRunner = InputMove::instance.get();
  // Counted after the shelf was made, so the shelf stands on both sides of the later comparison
  // and any difference comes from drawing the picture.
  const size_t roots = engine::SceneManager::GetActiveScene()->roots().size();
  ASSERT_TRUE(SkinPicture(static_cast<int>(data().listCharSkin.size()) - 1));

  EXPECT_EQ(InputMove::instance.get(), theRunner) << "the picture's figure took the runner's place";
  EXPECT_EQ(shared->color, sharedColor) << "the picture recoloured the game's shared body material";
  EXPECT_EQ(runner().mesh3D->sharedMaterial()->color, runnerColor) << "the picture recoloured the runner";
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->roots().size(), roots) << "the picture left objects in the scene";
  // Destroyed last, because the shared material checked above was reached through the runner on
  // this shelf.
  engine::DestroyImmediate(shelf);
}

TEST_F(ItemPicturesTest, APictureHoldsThePixelsTheScreenShowsItAtAndKeepsItsLayoutSize) {
  // The screen size is global to the process, so it is noted here and put back before the final
  // comparisons.
  const engine::ivec2 screen{engine::Screen::width, engine::Screen::height};
  struct Drawn {
    int pixels;
    engine::vec2 laidOut;
  };
  std::vector<Drawn> drawn;
  // Divisor 1 gives a 1080 by 1920 screen and divisor 2 gives 540 by 960. If the first picture
  // were 400 pixels wide, the second would have to be 200, with both laid out 400 units wide.
  for (int divisor : {1, 2}) {
    engine::Screen::width = 1080 / divisor;
    engine::Screen::height = 1920 / divisor;
    // A skin no other test draws, so it is drawn on this screen.
    Data_CharSkin skin = data().listCharSkin[static_cast<size_t>(skinWith(true))];
    // The divisor is part of the key, so the second round cannot be handed the picture drawn for
    // the first screen.
    skin.keyID = "skin_drawn_on_a_screen_of_1/" + std::to_string(divisor);
    data().listCharSkin.push_back(skin);
    engine::TexturePtr picture = SkinPicture(static_cast<int>(data().listCharSkin.size()) - 1);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->pixels.empty()) << "nothing draws it headless, yet it holds its pixels";
    // Init lays the picture out in the panel. The size is read straight afterwards, while the
    // screen still has this round's size.
    ui().claimPanel->Init(picture, true);
    drawn.push_back({picture->width, ui().claimPanel->rewardImg->rectTransform()->sizeDelta});
  }
  engine::Screen::width = screen.x;
  engine::Screen::height = screen.y;
  EXPECT_EQ(drawn[1].pixels * 2, drawn[0].pixels) << "a screen half the size shows the picture at half the pixels";
  EXPECT_EQ(drawn[1].laidOut, drawn[0].laidOut) << "the claim panel lays a picture out by its pixels, not its size";
  EXPECT_EQ(drawn[0].laidOut.x, static_cast<float>(drawn[0].pixels)) << "a full-size screen shows a unit at a pixel";
}

TEST_F(ItemPicturesTest, IconsAreDrawnFromModelsAndPatterns) {
  // A nlohmann list becomes an object when each of its elements is a pair starting with a string.
  // The two colours are plain strings, so they become an array.
  for (const nlohmann::json& icon : {nlohmann::json{{"render", "model"}, {"model", "Crown"}},
                                     nlohmann::json{{"pattern", "checker"}, {"colors", {"#212121", "#ec407a"}}, {"scale", 4}}}) {
    std::vector<std::string> lines = logged([&] { EXPECT_TRUE(IconPicture(icon)) << icon.dump(); });
    EXPECT_TRUE(lines.empty()) << icon.dump() << ": " << (lines.empty() ? "" : lines[0]);
  }
}

TEST_F(ItemPicturesTest, AnIconThatCannotBeDrawnIsReportedByItsText) {
  struct Case {
    nlohmann::json icon;
    std::string problem;
  };
  // The doubled inner braces matter for the one-field icon: without them, the pattern and its name
  // would become an array of two strings instead of an object.
  for (const Case& c : {Case{{{"render", "model"}, {"model", "No_Such_Model"}}, "no block model named \"No_Such_Model\""},
                        Case{{{"render", "sprite"}, {"model", "Crown"}}, "\"render\" must be \"model\""},
                        Case{{{"render", "model"}, {"model", 7}}, "no block model named"},
                        Case{{{"pattern", "no_such_pattern"}}, ""}}) {
    engine::TexturePtr picture;
    std::vector<std::string> lines = logged([&] { picture = IconPicture(c.icon); });
    EXPECT_FALSE(picture) << c.icon.dump();
    // Exactly one line: a failure reported twice is as wrong as a silent one. ASSERT also keeps
    // the lines[0] below from reading an empty list.
    ASSERT_EQ(lines.size(), 1u) << c.icon.dump();
    EXPECT_NE(lines[0].find(c.icon.dump()), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.problem), std::string::npos) << lines[0];
  }
}

TEST_F(ItemPicturesTest, TheWeaponViewAndClaimPanelShowTheWeaponsPictureOrNone) {
  for (bool icon : {true, false}) {
    const int weapon = weaponWith(icon);
    // The offer is held by the runner as a model name and an index. Both are set to the same table
    // entry before the panel opens.
    runner().prefabWeaponOffer = data().listWeapon[static_cast<size_t>(weapon)].rightHandObject;
    runner().idWeaponOffer = weapon;
    ui().ShowUnlockPanel();
    UnlockPanel::Ins->OpenUnlockPanel();
    engine::Image& offered = *UnlockPanel::Ins->weaponImg;
    EXPECT_EQ(offered.enabled(), icon) << "weapon " << weapon;
    // For a weapon without an icon both sides are null, so one comparison covers the picture shown
    // and the picture left out.
    EXPECT_EQ(offered.sprite, WeaponPicture(weapon, false, PictureSize::Large)) << "weapon " << weapon;

    UnlockPanel::Ins->ClaimDone();
    engine::Image& claimed = *ui().claimPanel->rewardImg;
    EXPECT_EQ(claimed.enabled(), icon) << "weapon " << weapon;
    EXPECT_EQ(claimed.sprite, WeaponPicture(weapon, false, PictureSize::Large)) << "weapon " << weapon;
  }
}

TEST_F(ItemPicturesTest, TheChestRoomOffersGoldWhenTheSkinOnOfferHasNoPicture) {
  // Only one skin of the table's first half is still locked: it is the one on offer.
  const int skin = skinWith(true);
  // Every skin is set one way or the other: for skin 3, id 3 becomes locked and the other ids
  // unlocked, whatever the record held before.
  for (auto& s : record().listCharSkin) s.isUnlock = s.id != skin;
  for (bool icon : {true, false}) {
    // The second round takes the icon away after the picture has been drawn in the first, so a
    // picture still kept must not reach the room.
    data().listCharSkin[static_cast<size_t>(skin)].hasIcon = icon;
    record().key = 3;
    ui().ShowChest();
    ChestController& room = *ui().chestPanel;
    // If the room offered another skin, the picture checks below would compare unrelated items, so
    // the test stops here.
    ASSERT_EQ(room.skin, skin);
    EXPECT_EQ(room.bestReward->enabled(), icon) << (icon ? "with" : "without") << " an icon";
    EXPECT_EQ(room.bestReward->sprite, SkinPicture(skin)) << (icon ? "with" : "without") << " an icon";
    EXPECT_EQ(room.bestRewardGold->activeSelf(), !icon) << (icon ? "with" : "without") << " an icon";
  }
}

// A skin of the table with an icon, locked, for the unlock panel to bring closer at `progress`.
int lockedSkinOnItsWay(PlayerData& r, const std::vector<Data_CharSkin>& table, float progress) {
  // The same index is used in the table and the record, so the loop ends at the shorter of the
  // two.
  for (size_t i = 1; i < table.size() && i < r.listCharSkin.size(); ++i)
    if (table[i].hasIcon) {
      r.listCharSkin[i].isUnlock = false;
      // The record now names this skin as the item in progress, which is what the unlock panel
      // picks up when it opens.
      r.unlockItem = UnlockItem{static_cast<int>(i), progress};
      return static_cast<int>(i);
    }
  ADD_FAILURE() << "the skin table has no skin with an icon past the first";
  return 0;
}

TEST_F(ItemPicturesTest, EveryPlaceShowsAPictureDrawnForItsSizeAndTheShopsTilesHoldNoLargeOnes) {
  const int skin = lockedSkinOnItsWay(record(), data().listCharSkin, 20.0f);
  // The shop's tiles, made as the scene starts.
  std::vector<engine::Image*> tiles;
  // Tiles are found by type among all components; those without an avatar image or a sprite are
  // passed over, so that `tiles` holds images with a picture.
  engine::Engine::Get().ForEachComponent([&](engine::Component* c) {
    if (auto* item = dynamic_cast<SkinItem*>(c); item && item->imgAvatar && item->imgAvatar->sprite) tiles.push_back(item->imgAvatar.get());
  });
  ASSERT_FALSE(tiles.empty()) << "no shop tile shows a picture";

  ui().ShowUnlockPanel();
  UnlockPanel::Ins->OpenUnlockPanel();
  ASSERT_EQ(UnlockPanel::Ins->item.id, skin);
  engine::Image* unlocked = UnlockPanel::Ins->reward.get();
  // Claiming moves the flow on to the claim panel, whose image is read next. The image pointers
  // are kept and checked together at the end, so each panel must still hold its sprite by then.
  UnlockPanel::Ins->ClaimDone();
  engine::Image* claimed = ui().claimPanel->rewardImg.get();
  // The chest room offers a locked skin of the table's first half.
  for (auto& s : record().listCharSkin) s.isUnlock = false;
  record().key = 3;
  ui().ShowChest();
  engine::Image* best = ui().chestPanel->bestReward.get();

  struct Place {
    std::string name;
    engine::Image* image;
  };
  std::vector<Place> places{{"the unlock panel", unlocked}, {"the claim panel", claimed}, {"the chest room", best}};
  for (size_t i = 0; i < tiles.size(); ++i) places.push_back({"shop tile " + std::to_string(i), tiles[i]});
  for (const Place& p : places) {
    ASSERT_TRUE(p.image && p.image->sprite) << p.name;
    // The size on screen is set against the size the picture was drawn for. A 300 unit image with
    // a 200 unit picture would be stretched and fail.
    const engine::vec2 shown = p.image->rectTransform()->rect().size(), drawn = p.image->sprite->nativeSize();
    EXPECT_GE(drawn.x, shown.x) << p.name << " shows its picture larger than it was drawn";
    EXPECT_GE(drawn.y, shown.y) << p.name << " shows its picture larger than it was drawn";
  }
  // Were the claim panel's picture 600 units wide, a tile's would have to be under 300.
  for (engine::Image* tile : tiles)
    EXPECT_LT(tile->sprite->nativeSize().x, 0.5f * claimed->sprite->nativeSize().x) << "a shop tile holds a picture drawn for a reward panel";
}

TEST_F(ItemPicturesTest, TheUnlockPanelFindsTheLargePictureOfTheSkinOnItsWayDrawnAtTheLevelsStart) {
  const int skin = lockedSkinOnItsWay(record(), data().listCharSkin, 40.0f);
  // A large picture of another skin, not shown anywhere: no reward on its way keeps it.
  const int other = skin == 1 ? 2 : 1;
  // The returned pointer is dropped at the end of this statement, so the weak pointer stays alive
  // only if the picture store holds the texture. The next line proves that it does.
  std::weak_ptr<engine::Texture> otherLarge = SkinPicture(other, true, PictureSize::Large);
  ASSERT_FALSE(otherLarge.expired());

  startLevel(record().level);
  game->step(2);
  EXPECT_TRUE(otherLarge.expired()) << "a large picture of no reward on its way is still kept";
  // Whatever is made from here on is made after this texture.
  const uint64_t panelOpens = std::make_shared<engine::Texture>()->id;
  ui().ShowUnlockPanel();
  UnlockPanel::Ins->OpenUnlockPanel();
  ASSERT_EQ(UnlockPanel::Ins->item.id, skin);
  const engine::TexturePtr& shown = UnlockPanel::Ins->reward->sprite;
  ASSERT_TRUE(shown);
  EXPECT_LT(shown->id, panelOpens) << "the unlock panel drew its picture as it opened";
  EXPECT_EQ(shown, SkinPicture(skin, false, PictureSize::Large));
}

}  // namespace
