// The shop: pages of nine tiles, the opening page of each sub-shop, previews that a page turn or the
// close drops, unlocking at the page price with its events, the gold video, dances bought in one
// visit, drag paging, and items unlocked elsewhere shown as owned.
#include <string>
#include <vector>

#include "core/flow_game.h"
#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "shop/ShopManager.h"
#include "shop/SkinItem.h"
#include "shop/UIShop.h"
#include "shop/UIShopAnim.h"
#include "shop/UIShopWeapon.h"
#include "support/ScriptedVideos.h"

using namespace game;

namespace {

// Plays shop visits with a finger and with named buttons, and checks the tiles, the runner, the
// record and the events sent. Ownership, gold and worn items live in the record; the shop reads
// them when it is initialised or opened, so a test changes the record first and then calls Init or
// opens the shop. Steps between actions let input be handled and the strip come to rest. Videos
// are scripted: a reward is held back until the test hands it over.
class ShopTest : public test::FlowGame, public test::ScriptedVideos {
 protected:
  ShopManager& shop() { return *ShopManager::Ins; }
  UIShop& skins() { return *shop().skinShop; }
  UIShopWeapon& weapons() { return *shop().weaponShop; }
  UIShopAnim& dances() { return *shop().animShop; }

  // Opens the shop from the home screen with a finger, and lets the strip settle.
  void open() {
    ASSERT_TRUE(press("ShopManager.ShowShop"));
    settle();
  }
  // Forty frames give the page strip time to stop. Positions read or tapped earlier could still be
  // moving.
  void settle() { game->step(40); }

  // A finger's tap at the centre of a tile.
  static engine::vec2 centre(const SkinItem& tile) {
    // Taken in window pixels at the moment of the call, so it has to be asked again after the
    // strip has moved.
    return tile.gameObject()->GetComponent<engine::RectTransform>()->screenRect().center();
  }
  void tap(const SkinItem& tile) {
    const engine::vec2 at = centre(tile);
    engine::Input::QueuePointer(true, at);
    game->step(1);
    engine::Input::QueuePointer(false, at);
    game->step(1);
  }
  // A finger's drag from `from` along x by `dx` window pixels.
  void drag(engine::vec2 from, float dx) {
    engine::Input::QueuePointer(true, from);
    game->step(1);
    // The finger travels in ten equal steps, one a frame: a drag of -220 passes -22, -44 and so
    // on, and is lifted at -220.
    for (int i = 1; i <= 10; ++i) {
      engine::Input::QueueMove(from + engine::vec2(dx * static_cast<float>(i) / 10.0f, 0.0f));
      game->step(1);
    }
    engine::Input::QueuePointer(false, from + engine::vec2(dx, 0.0f));
    game->step(1);
  }

  // The catalogues lengthened with copies of entry 1, owned only where the record says so; the shop
  // is built again from them as a new game scene would.
  void growSkins(size_t count) {
    auto& table = data().listCharSkin;
    while (table.size() < count) {
      Data_CharSkin copy = table[1];
      copy.keyID = "skin_copy_" + std::to_string(table.size());
      // The new row takes the table's size as its id, so it must be added before the table grows.
      // With 9 skins the copy gets id 9 in both lists, which keeps index and id equal.
      record().listCharSkin.push_back({static_cast<int>(table.size()), copy.keyID, false, 0, false});
      table.push_back(copy);
    }
    // Trims the table and the record to `count` when they were longer, so tests can rely on the
    // exact number of tiles. The weapons below are lengthened but not cut.
    table.resize(count);
    record().listCharSkin.resize(count);
    shop().Init();
  }
  void growWeapons(size_t count) {
    auto& table = data().listWeapon;
    while (table.size() < count) {
      WeaponData copy = table[1];
      copy.keyID = "weapon_copy_" + std::to_string(table.size());
      record().listWeapon.push_back({static_cast<int>(table.size()), copy.keyID, false});
      table.push_back(copy);
    }
    shop().Init();
  }

  // Sets every row, so items owned before and not listed become locked. Tiles made earlier show
  // the change after Init or the next opening.
  void ownOnly(std::vector<int> skins, std::vector<int> weapons) {
    for (auto& s : record().listCharSkin) s.isUnlock = std::count(skins.begin(), skins.end(), s.id) > 0;
    for (auto& w : record().listWeapon) w.isUnlock = std::count(weapons.begin(), weapons.end(), w.id) > 0;
  }

  // The skin the runner's body shows, told by its colour.
  engine::vec4 bodyColour() { return runner().mesh3D->sharedMaterial()->color; }
  // The skin's idMaterial must not be negative, since it is used directly as an index.
  engine::vec4 colourOf(int skin) {
    return data().listColorsChar[static_cast<size_t>(data().listCharSkin[static_cast<size_t>(skin)].idMaterial)];
  }
  // A locked skin on page 0 whose colour differs from skin 0's.
  int lockedLookingOtherThanWorn() {
    // Indices 1 to 8 are the rest of page 0. The comparison is with what the body shows now, so
    // call it before anything is tried on, and after ownOnly has locked these skins.
    for (int i = 1; i < 9; ++i)
      if (data().listCharSkin[static_cast<size_t>(i)].idMaterial >= 0 && colourOf(i) != bodyColour()) return i;
    ADD_FAILURE() << "no skin on page 0 looks other than the worn one";
    return 1;
  }
  // The name of the weapon model in the runner's hand.
  std::string heldWeapon() { return runner().weapons_Current ? runner().weapons_Current->name() : std::string(); }

  // The parameters of each event, as the sink wrote them.
  static std::vector<std::string> params(const std::vector<nlohmann::json>& events) {
    std::vector<std::string> out;
    // Parameters are compared as JSON text, such as [["source","shop_ads"],["amount",1000]], so
    // their order and the type of each value count too.
    for (const auto& e : events) out.push_back(e["params"].dump());
    return out;
  }
};

TEST_F(ShopTest, TenSkinsPutTileNineAloneOnPageOne) {
  growSkins(10);
  ASSERT_EQ(skins().tiles().size(), 10u);
  // Nine tiles fill a page: indices 0 to 8 belong to container 0 and index 9 is the first of
  // container 1.
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(skins().tiles()[i]->gameObject()->parent(), skins().skinContainers[i < 9 ? 0 : 1]->gameObject()) << "tile " << i;
  EXPECT_EQ(skins().skinContainers[1]->transform().childCount(), 1);
  EXPECT_EQ(skins().tiles()[9]->gameObject()->name(), data().listCharSkin[9].nameCharSkin);
}

TEST_F(ShopTest, EveryTileHasAPictureAndLockedOnesAreDimmed) {
  ownOnly({0}, {0});
  shop().Init();
  for (SubShop* s : {static_cast<SubShop*>(&skins()), static_cast<SubShop*>(&weapons()), static_cast<SubShop*>(&dances())})
    for (const auto& tile : s->tiles()) {
      SCOPED_TRACE(tile->gameObject()->name());
      EXPECT_TRUE(tile->imgAvatar->sprite) << "even an item the table gives no icon";
      // Locked tiles are tinted black at 0.58 opacity, and owned ones are plain white, which
      // leaves the picture's colours as they are.
      EXPECT_EQ(tile->imgAvatar->color, tile->isLocked() ? engine::vec4(0, 0, 0, 0.58f) : engine::vec4(1.0f));
    }
}

TEST_F(ShopTest, SkinShopOpensOnPageZeroAndWeaponShopOnTheWornWeaponsPage) {
  growSkins(21);
  growWeapons(12);
  // Skin 20 sits on page 2 (20 / 9) and weapon 10 on page 1 (10 / 9), so the two opening rules
  // give different results. Both items are marked owned before they count as worn.
  record().idCharSkin = 20;
  record().idWeapon = 10;
  ownOnly({0, 20}, {0, 10});
  shop().Init();
  open();
  EXPECT_EQ(skins().curTab, 0);
  EXPECT_EQ(skins().contentContainer->anchoredPosition.x, 0.0f);
  EXPECT_EQ(skins().skinPickedDefault.get(), skins().tiles()[20].get()) << "the worn skin stays the worn tile";
  ASSERT_TRUE(press("ShopManager.OpenWeaponShop"));
  settle();
  EXPECT_EQ(weapons().curTab, 1);
  // A page is 900 canvas units wide and the strip moves left, so page 1 rests at -900.
  EXPECT_FLOAT_EQ(weapons().contentContainer->anchoredPosition.x, -900.0f);
}

TEST_F(ShopTest, TurningThePageOrClosingDropsAPreviewAndKeepsTheRecord) {
  ownOnly({0}, {0});
  open();
  // Noted before the tap, while the body still shows the worn skin, to have something to compare
  // with after the page turn.
  const engine::vec4 worn = bodyColour();
  const int locked = lockedLookingOtherThanWorn();
  tap(*skins().tiles()[locked]);
  EXPECT_EQ(bodyColour(), colourOf(locked)) << "the locked skin is tried on";
  EXPECT_EQ(record().idCharSkin, 0);
  ASSERT_TRUE(press("UIShop.NextTab"));
  EXPECT_EQ(bodyColour(), worn) << "a page turn shows the worn skin again";
  EXPECT_EQ(skins().skinPicked.get(), skins().tiles()[0].get());

  // A locked weapon previewed, then the shop closed.
  ASSERT_TRUE(press("ShopManager.OpenWeaponShop"));
  settle();
  const std::string wornWeapon = heldWeapon();
  tap(*weapons().tiles()[3]);
  EXPECT_EQ(heldWeapon(), data().listWeapon[3].rightHandObject);
  ASSERT_TRUE(press("ShopManager.HideShop"));
  EXPECT_EQ(heldWeapon(), wornWeapon);
  EXPECT_EQ(record().idWeapon, 0);
  EXPECT_FALSE(shop().isShowShop);
}

TEST_F(ShopTest, TheUnlockButtonTakesExactlyThePagePrice) {
  ownOnly({0}, {0});
  for (int less : {0, 1}) {
    SCOPED_TRACE(less ? "one gold short" : "gold equal to the price");
    // The first round has exactly the price and the button must take the press; the second has one
    // gold less and it must not.
    record().gold = skins().priceRandom[0] - less;
    open();
    tap(*skins().tiles()[2]);
    EXPECT_TRUE(skins().grUnlock->activeSelf()) << "a locked selection shows the unlock group";
    EXPECT_EQ(engine::EventSystem::LookAtControl("UIShop.UnLockRandom").pressed, less == 0);
    ASSERT_TRUE(press("ShopManager.HideShop"));
  }
  // The gold is still what the second round set, so asking about the button spent nothing.
  EXPECT_EQ(record().gold, skins().priceRandom[0] - 1) << "nothing was bought";
}

TEST_F(ShopTest, UnlockingOnPageOneCostsItsPriceWearsTheSkinAndSendsBothEvents) {
  growSkins(14);
  ownOnly({0}, {0});
  const int price = skins().priceRandom[1];
  // Seven more than the price of page 1, so a leftover of 7 shows that this page's price was taken
  // and not another's.
  record().gold = price + 7;
  open();
  ASSERT_TRUE(press("UIShop.NextTab"));
  settle();
  tap(*skins().tiles()[10]);
  ASSERT_TRUE(press("UIShop.UnLockRandom"));
  EXPECT_EQ(record().gold, 7);
  EXPECT_EQ(record().idCharSkin, 10);
  EXPECT_TRUE(record().listCharSkin[10].isUnlock);
  EXPECT_FALSE(skins().grUnlock->activeSelf());
  EXPECT_EQ(skins().tiles()[10]->imgAvatar->color, engine::vec4(1.0f)) << "owned shows in full colour";
  EXPECT_TRUE(skins().tiles()[10]->tick->activeSelf()) << "and wears the worn mark";
  EXPECT_FALSE(skins().tiles()[0]->tick->activeSelf());
  // Comparing whole lists also proves that the event was sent once; a repeat would add a second
  // entry.
  EXPECT_EQ(params(analytics("gold_spend")), std::vector<std::string>{"[[\"spend_for\",\"shop\"],[\"amount\"," + std::to_string(price) + "]]"});
  EXPECT_EQ(params(analytics("ads_reward_complete")), std::vector<std::string>{R"([["placement","shop_reward"]])"});
  EXPECT_EQ(params(analytics("ads_reward_offer")), std::vector<std::string>{R"([["placement","shop_offer"]])"});
  ASSERT_TRUE(press("ShopManager.HideShop"));
  EXPECT_EQ(record().idCharSkin, 10) << "closing keeps the bought skin worn";
}

TEST_F(ShopTest, TwoDancesUnlockedInOneVisit) {
  record().gold = 10 * dances().priceRandom[0];
  open();
  ASSERT_TRUE(press("ShopManager.OpenAnimShop"));
  settle();
  // Both are bought without closing the shop in between, so the second purchase has to work on the
  // state the first one left.
  for (int dance : {1, 2}) {
    tap(*dances().tiles()[dance]);
    ASSERT_TRUE(press("UIShopAnim.UnLockRandom")) << "dance " << dance;
  }
  ASSERT_TRUE(press("ShopManager.HideShop"));
  std::vector<int> owned, worn;
  for (const PlayerDance& d : record().dances) {
    owned.push_back(d.type);
    if (d.isEquip) worn.push_back(d.type);
  }
  EXPECT_EQ(owned, (std::vector<int>{0, 1, 2}));
  // Both dances stay owned but only the last one bought is equipped. Two of the ten prices are
  // gone, which leaves eight.
  EXPECT_EQ(worn, (std::vector<int>{2}));
  EXPECT_EQ(record().gold, 8 * dances().priceRandom[0]);
}

TEST_F(ShopTest, TheVideoAddsExactlyAThousandOnlyWhenWatched) {
  ownOnly({0}, {0});
  const int price = skins().priceRandom[0];
  // One video short of the price: adding the reward must land exactly on the price, the lowest
  // amount that opens the unlock button.
  record().gold = price - SubShop::kVideoGold;
  open();
  tap(*skins().tiles()[1]);
  EXPECT_FALSE(engine::EventSystem::LookAtControl("UIShop.UnLockRandom").pressed);

  videoReady = false;
  ASSERT_TRUE(press("UIShop.Button_Buy_Ads"));
  EXPECT_EQ(record().gold, price - SubShop::kVideoGold) << "no video, no gold";
  videoReady = true;
  ASSERT_TRUE(press("UIShop.Button_Buy_Ads"));
  EXPECT_EQ(record().gold, price - SubShop::kVideoGold) << "nothing before the reward";
  ASSERT_TRUE(pendingReward);
  // The test plays the part of the finished video here. Up to this call the gold must not have
  // moved.
  pendingReward();
  game->step(1);
  EXPECT_EQ(record().gold, price);
  EXPECT_TRUE(engine::EventSystem::LookAtControl("UIShop.UnLockRandom").pressed) << "the unlock is open at once";
  // The placement is noted for both presses, including the one made while no video was ready.
  EXPECT_EQ(placements, (std::vector<std::string>{"shop_reward", "shop_reward"}));
  EXPECT_EQ(params(analytics("gold_earn")), std::vector<std::string>{R"([["source","shop_ads"],["amount",1000]])"});
}

TEST_F(ShopTest, ADragLongerThanTheThresholdTurnsThePageAndAShortOneSnapsBack) {
  growSkins(20);
  open();
  // The cases are in canvas units and the finger moves in window pixels; this factor turns one
  // into the other.
  const float scale = skins().contentContainer->screenScale();
  // From the first tile of the page, as a finger would start.
  auto middle = [&] { return centre(*skins().tiles()[static_cast<size_t>(skins().curTab * 9)]); };
  struct Case {
    float dx;  // canvas units
    int page;
  };
  // Twenty skins make pages 0, 1 and 2. The cases run on from each other: to 1, stay at 1, to 2,
  // held at the last page 2, back to 1, stay at 1.
  for (Case c : {Case{-220.0f, 1}, Case{-60.0f, 1}, Case{-220.0f, 2}, Case{-220.0f, 2}, Case{220.0f, 1}, Case{60.0f, 1}}) {
    SCOPED_TRACE("drag " + std::to_string(c.dx));
    drag(middle(), c.dx * scale);
    settle();
    EXPECT_EQ(skins().curTab, c.page);
    EXPECT_FLOAT_EQ(skins().contentContainer->anchoredPosition.x, c.page * -900.0f);
  }
}

TEST_F(ShopTest, ItemsUnlockedElsewhereShowAsOwnedAtTheNextOpening) {
  ownOnly({0}, {0});
  open();
  ASSERT_TRUE(press("ShopManager.HideShop"));
  // The tile must be dimmed beforehand; otherwise full colour after the reopening would prove
  // nothing.
  EXPECT_NE(skins().tiles()[5]->imgAvatar->color, engine::vec4(1.0f));
  record().listCharSkin[5].isUnlock = true;  // a chest's outfit, say
  record().dances.push_back(*data().Dance_Get(Dance_Type::Win4));
  // Owned but not equipped, as an item gained outside the shop would be, so the check below is
  // about ownership alone.
  record().dances.back().isEquip = false;
  open();
  EXPECT_EQ(skins().tiles()[5]->imgAvatar->color, engine::vec4(1.0f));
  tap(*skins().tiles()[5]);
  EXPECT_EQ(record().idCharSkin, 5) << "an owned tile is worn at a tap";
  ASSERT_TRUE(press("ShopManager.OpenAnimShop"));
  tap(*dances().tiles()[4]);
  EXPECT_FALSE(dances().grUnlock->activeSelf()) << "the dance is owned";
}

}  // namespace
