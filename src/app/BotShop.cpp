/*
 * Walks through a shop visit as a state machine that takes one step per call to Act, so the game
 * can answer a press before the next one. A visit opens the shop, may press for the gold video,
 * chooses a target, then goes by tab, page and tile to the unlock button and closes. A step that
 * cannot go on leads to closing. The target and the current step are kept between calls, and
 * opening the shop starts the steps afresh.
 */
#include "app/BotShop.h"

#include <cmath>

#include "core/ContentReader.h"
#include "core/DataManager.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "shop/ShopManager.h"
#include "shop/SkinItem.h"
#include "shop/UIShop.h"
#include "shop/UIShopAnim.h"
#include "shop/UIShopWeapon.h"

namespace app {

namespace {

constexpr const char* kShopTypes[] = {"UIShop", "UIShopWeapon", "UIShopAnim"};
constexpr const char* kTabs[] = {"ShopManager.OpenSkinShop", "ShopManager.OpenWeaponShop", "ShopManager.OpenAnimShop"};
// The dance shop turns no pages by hand: only the page it opens on is within reach.
constexpr int kDances = 2;

// Presses a control only when a finger would reach it.
bool press(const std::string& control) {
  return engine::EventSystem::LookAtControl(control).pressed && engine::EventSystem::PressControl(control);
}

// For example, shop 1 with "NextTab" gives "UIShopWeapon.NextTab".
std::string control(int shop, const char* handler) { return std::string(kShopTypes[shop]) + "." + handler; }

}  // namespace

// Without a "shop" object the defaults stay. A number out of range is reported as a problem but is
// still left in out, so the caller has to heed the problems: Act divides by everyLevels.
void BotShopSettings::Read(const nlohmann::json& doc, game::ContentReader& r, BotShopSettings& out) {
  if (!doc.contains("shop")) return;
  const nlohmann::json& shop = doc["shop"];
  if (!r.IsObject(shop, "/shop")) return;
  r.Get(shop, "/shop", "everyLevels", out.everyLevels, false);
  r.Get(shop, "/shop", "videoEveryVisits", out.videoEveryVisits, false);
  if (out.everyLevels < 1) r.Problem("/shop/everyLevels", "expected a number of levels above 0");
  if (out.videoEveryVisits < 0) r.Problem("/shop/videoEveryVisits", "expected 0 (never) or a number of visits");
}

game::SubShop* BotShop::subShop(int shop) {
  game::ShopManager* m = game::ShopManager::Ins.get();
  if (!m) return nullptr;
  if (shop == 0) return m->skinShop.get();
  if (shop == 1) return m->weaponShop.get();
  return m->animShop.get();
}

// Price goes by page, not by tile: a tile's index divided by the tiles per page picks its entry in
// priceRandom. With 500 gold and skin pages at 600, 400 and 250, a locked tile on the third page
// is chosen. The shop stays -1 when nothing is within reach.
BotShop::Target BotShop::cheapestAffordable() const {
  const int gold = game::DataManager::Instance ? game::DataManager::Instance->playerData.gold : 0;
  Target best;
  int bestPrice = 0;
  for (int shop = 0; shop < 3; ++shop) {
    game::SubShop* s = subShop(shop);
    if (!s) continue;
    const auto& tiles = s->tiles();
    for (size_t i = 0; i < tiles.size(); ++i) {
      const int page = static_cast<int>(i) / game::SubShop::kTilesPerPage;
      if (!tiles[i] || !tiles[i]->isLocked() || static_cast<size_t>(page) >= s->priceRandom.size()) continue;
      if (shop == kDances && page != 0) continue;
      const int price = s->priceRandom[static_cast<size_t>(page)];
      // An equal price does not replace the best so far, so ties go to the earlier shop and tile.
      if (price > gold || (best.shop >= 0 && price >= bestPrice)) continue;
      best = {shop, static_cast<int>(i)};
      bestPrice = price;
    }
  }
  return best;
}

bool BotShop::Act(int levelsFinished) {
  game::ShopManager* shop = game::ShopManager::Ins.get();
  if (!shop) return false;
  if (!shop->isShowShop) {
    // With everyLevels at 3, visits fall at 3, 6 and 9 finished levels; visitedAt_ prevents a
    // second visit at the same count.
    if (levelsFinished == 0 || levelsFinished == visitedAt_ || levelsFinished % settings_.everyLevels != 0) return false;
    if (!press("ShopManager.ShowShop")) return false;
    // Noted once the press has gone through, so a shop button out of reach is tried again on a
    // later call.
    visitedAt_ = levelsFinished;
    ++visits_;
    video_ = settings_.videoEveryVisits > 0 && visits_ % settings_.videoEveryVisits == 0;
    step_ = Step::Choose;
    return true;
  }

  switch (step_) {
    case Step::Choose:
      step_ = video_ ? Step::Video : Step::Tab;
      target_ = cheapestAffordable();
      if (!video_ && target_.shop < 0) step_ = Step::Close;
      return true;
    // Clearing video_ first keeps Choose from leading back here. The target is then chosen again
    // with the gold held by that time.
    case Step::Video:
      // Whichever tab is open offers the video; what it adds is counted before choosing.
      video_ = false;
      press(control(0, "Button_Buy_Ads"));
      step_ = Step::Choose;
      return true;
    case Step::Tab:
      step_ = press(kTabs[target_.shop]) ? Step::Page : Step::Close;
      return true;
    case Step::Page: {
      game::SubShop* s = subShop(target_.shop);
      const int page = target_.tile / game::SubShop::kTilesPerPage;
      if (!s) {
        step_ = Step::Close;
      } else if (s->curTab != page) {
        // Turns one page per call and stays in this step until curTab matches the target. Then it
        // waits for the container to slide to minus the page width times the page, within 1 unit,
        // since a tap during the slide could land on another tile.
        if (!press(control(target_.shop, s->curTab < page ? "NextTab" : "PrevTab"))) step_ = Step::Close;
      } else if (!s->contentContainer ||
                 std::fabs(s->contentContainer->anchoredPosition.x + game::SubShop::kPageWidth * static_cast<float>(page)) < 1.0f) {
        step_ = Step::Tile;  // the page has come to rest under the finger
      }
      return true;
    }
    case Step::Tile: {
      game::SubShop* s = subShop(target_.shop);
      game::SkinItem* tile = s && static_cast<size_t>(target_.tile) < s->tiles().size() ? s->tiles()[static_cast<size_t>(target_.tile)].get() : nullptr;
      if (auto* rect = tile ? tile->gameObject()->GetComponent<engine::RectTransform>() : nullptr) {
        const engine::vec2 at = rect->screenRect().center();
        engine::Input::QueuePointer(true, at);
        engine::Input::QueuePointer(false, at);
      }
      step_ = Step::Unlock;
      return true;
    }
    case Step::Unlock:
      press(control(target_.shop, "UnLockRandom"));
      step_ = Step::Close;
      return true;
    case Step::Close:
      // A warning over the shop (no video to show) is closed first.
      if (!press("WarningPopup.BtnClick")) press("ShopManager.HideShop");
      // The step stays at Close, so a warning is dismissed on one call and the shop is hidden on a
      // later one.
      return true;
  }
  return true;
}

}  // namespace app
