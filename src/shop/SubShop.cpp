/*
 * Runs a shop's catalogue: builds the tiles, pages through them, previews and wears items, and
 * sells locked ones. StartShop has to come first; Button_Skins_Show and Button_Skins_Hide then
 * bracket each visit. Nearly everything passes through Select, which moves `skinPicked` (the
 * framed tile), while `skinPickedDefault` and `skinDefault` follow the worn one. SetTab returns
 * the selection to the worn tile, so a preview does not outlive a page turn. The record is the
 * source of truth: tiles take their locks from it, and purchases write to it before the tile is
 * refreshed.
 */
#include "shop/SubShop.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/ShowHide.h"
#include "core/UIManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "level/PoolingSystem.h"
#include "services/FirebaseManager.h"
#include "services/RewardedVideo.h"
#include "services/SoundController.h"
#include "shop/SkinItem.h"

namespace game {

namespace {

PlayerData* record() { return DataManager::Instance ? &DataManager::Instance->playerData : nullptr; }
int gold() { return record() ? record()->gold : 0; }

// Callers check that a record exists and that the gold covers the price; nothing is tested here.
void spend(int price) {
  record()->gold -= price;
  if (FirebaseManager::Instance) FirebaseManager::Instance->Event_Gold_Spend("shop", price);
  if (GameManager::instance) GameManager::instance->Show_Gold_Update();
}

}  // namespace

void SubShop::ReadFields(engine::FieldReader& f) {
  f.ReadRef("txtPrice", txtPrice);
  f.ReadRef("btnUnlock", btnUnlock);
  f.ReadRef("btnAdsUnlock", btnAdsUnlock);
  f.ReadRef("uiSkin", uiSkin);
  f.ReadRef("uiHome", uiHome);
  f.ReadRef("txt", txt);
  f.ReadRef("grUnlock", grUnlock);
  f.ReadRefs("skinContainers", skinContainers);
  f.ReadRefs("listDots", listDots);
  f.ReadTemplateName("skinItem", skinItem);
  f.Read("priceRandom", priceRandom);
  f.ReadRef("btnNext", btnNext);
  f.ReadRef("btnPrev", btnPrev);
  f.ReadRef("contentContainer", contentContainer);
  f.Read("tileSpacing", tileSpacing);
  f.Read("dotOn", dotOn);
  f.Read("dotOff", dotOff);
  // Every page the shop can turn to needs a price, and every page a container for its tiles.
  const size_t pages = static_cast<size_t>(std::max(lastPage(), noticePage()) + 1);
  if (priceRandom.size() < pages)
    f.Error("priceRandom", fmt::format("{} page prices for {} pages; every page needs one", priceRandom.size(), pages));
  if (skinContainers.size() < pages)
    f.Error("skinContainers", fmt::format("{} page containers for {} pages", skinContainers.size(), pages));
}

int SubShop::pagePrice() const {
  return curTab >= 0 && static_cast<size_t>(curTab) < priceRandom.size() ? priceRandom[static_cast<size_t>(curTab)] : 0;
}

int SubShop::PageOf(int index, int current, int lastRange) {
  // With lastRange 2 the limit is 27: index 13 gives page 1, while index 30 or -1 gives `current`.
  return index >= 0 && index < (lastRange + 1) * kTilesPerPage ? index / kTilesPerPage : current;
}

int SubShop::indexOf(const SkinItem& tile) const {
  // Compares tile addresses; the result is the catalogue position because `tiles_` is filled in
  // that order without gaps.
  for (size_t i = 0; i < tiles_.size(); ++i)
    if (tiles_[i].get() == &tile) return static_cast<int>(i);
  return -1;
}

SkinItem* SubShop::tileAt(int index) const {
  // Accepts the -1 that indexOf gives for an unknown tile and returns null, as it does past the
  // end.
  return index >= 0 && static_cast<size_t>(index) < tiles_.size() ? tiles_[static_cast<size_t>(index)].get() : nullptr;
}

bool SubShop::owned(const SkinItem& tile) const { return !tile.isLocked(); }

void SubShop::relock(SkinItem& tile) { tile.Unlock(); }

void SubShop::kick() {
  // The flag silences one selection; Select clears it after this call.
  if (!_isFistShow) SoundController::Play(&SoundController::Player_ButtonKick);
}

void SubShop::StartShop() {
  curTab = 0;
  // Lets StartShop run again: the old copies leave their containers before new ones are added.
  for (auto& t : tiles_)
    if (t) engine::DestroyImmediate(t->gameObject());
  tiles_.clear();
  beginBuild();
  const int count = catalogueSize();
  for (int i = 0; i < count; ++i) {
    const int page = i / kTilesPerPage;
    if (static_cast<size_t>(page) >= skinContainers.size() || !skinContainers[static_cast<size_t>(page)]) {
      engine::Log::Error("{}: no page container {} for \"{}\" and the entries after it", gameObject()->name(), page, tileName(i));
      // Stops instead of skipping the entry, since a gap would shift later tiles away from their
      // catalogue positions.
      break;
    }
    engine::RectTransform& container = *skinContainers[static_cast<size_t>(page)];
    engine::GameObject* copy = engine::TemplateLibrary::Get().Instantiate(skinItem, &container.transform());
    SkinItem* tile = copy ? copy->GetComponent<SkinItem>() : nullptr;
    if (!tile) {
      engine::Log::Error("{}: the tile template \"{}\" has no SkinItem", gameObject()->name(), skinItem);
      // The copy already hangs in the container, so it is removed before giving up.
      if (copy) engine::DestroyImmediate(copy);
      break;
    }
    copy->SetName(tileName(i));
    setUpTile(*tile, i, page);
    copy->transform().SetLocalScale(engine::vec3(1.0f));
    // Three rows of three, centred on the page.
    const int slot = i % kTilesPerPage;
    // Slot 0 lands at (-280, 280) with the default spacing, slot 4 at the centre and slot 5 at
    // (280, 0).
    if (auto* rect = copy->GetComponent<engine::RectTransform>())
      rect->anchoredPosition = engine::vec2(static_cast<float>(slot % 3 - 1) * tileSpacing.x, static_cast<float>(1 - slot / 3) * tileSpacing.y);
    tile->ShowTick(false);
    tile->Button_Hide();
    tiles_.emplace_back(tile);
  }
  skinDefault = wornInRecord();
  showOnRunner(skinDefault);
  // Null when the worn position has no tile; the code below and Select allow for that.
  skinPicked = skinPickedDefault = tileAt(skinDefault);
  SetTab(0);
  // Sets only the page number, for the dots and price; the strip moves there when
  // Button_Skins_Show calls SetTab.
  curTab = openingPage();
  RefreshShop();
  if (skinPickedDefault) skinPickedDefault->ShowTick(true);
}

void SubShop::Refresh() {
  if (skinPicked) skinPicked->Button_Hide();
  // Locks are read again before SetTab, whose selection decides the tick and the buy controls from
  // them.
  for (auto& t : tiles_)
    if (t) relock(*t);
  if (skinPickedDefault) skinPickedDefault->ShowTick(false);
  skinDefault = wornInRecord();
  showWornOnRunner();
  skinPicked = skinPickedDefault = tileAt(skinDefault);
  if (skinPickedDefault) {
    skinPickedDefault->Button_Show(true);
    skinPickedDefault->Unlock();
  }
  SetTab(openingPage());
  RefreshShop();
  SetBtnUnlockRandomStage();
}

void SubShop::Button_Skins_Show() {
  _isFistShow = true;
  SoundController::Play(&SoundController::UI_Click);
  setShown(uiSkin, true);
  setShown(uiHome, false);
  if (UIManager::Ins) {
    UIManager::Ins->ShowLevelName(false);
    UIManager::Ins->ShowKey(false);
  }
  SetTab(openingPage());
  Refresh();
  // The selections while turning to the opening page used up the quiet one; opening the shop
  // re-wears what is worn and is no tap of the player's.
  _isFistShow = true;
  Select(skinPicked.get(), true);
}

void SubShop::Button_Skins_Hide() {
  setShown(uiHome, true);
  if (UIManager::Ins) {
    UIManager::Ins->ShowLevelName(true);
    UIManager::Ins->ShowKey(false);
  }
  // Puts the runner and record back first; the selection then returns to the worn tile, so an
  // unbought preview is gone at the next opening.
  restoreWorn();
  if (skinPicked.get() != skinPickedDefault.get()) {
    if (skinPicked) skinPicked->Button_Hide();
    if (skinPickedDefault) skinPickedDefault->Button_Show(true);
  }
  skinPicked = skinPickedDefault;
}

void SubShop::Select(SkinItem* tile, bool isUse) {
  if (!tile) return;
  if (skinPicked) skinPicked->Button_Hide();
  skinPicked = tile;
  const bool isOwned = owned(*tile);
  // The tick shows only on an owned tile; a locked one gets the frame alone.
  tile->Button_Show(isOwned);
  if (txtPrice) txtPrice->SetText(std::to_string(pagePrice()));
  showOnRunner(indexOf(*tile));
  // Needs the new `skinPicked`, so it cannot move above the assignment.
  SetBtnUnlockRandomStage();
  kick();
  // Only here does a selection change what is worn. Button_Hide left the former worn tile's tick
  // on, so it is cleared here, unless that tile was tapped again.
  if (isOwned && isUse) {
    if (skinPickedDefault && skinPickedDefault.get() != tile) skinPickedDefault->ShowTick(false);
    tile->ShowTick(true);
    skinPickedDefault = tile;
    skinDefault = indexOf(*tile);
    wear(*tile);
  }
  _isFistShow = false;
}

void SubShop::SetTab(int tab) {
  // Set before the selection below, because Select writes the price of `curTab`. The value is not
  // clamped, so callers have to pass a valid page.
  curTab = tab;
  OpenFirstTabSkin();
  RefreshShop();
  if (contentContainer) {
    // Ends the previous slide so that two do not pull at the strip. Page 2 rests at x = -1800; y
    // is kept.
    engine::Tweens::Kill(contentContainer.get());
    engine::Tweens::AnchorPos(*contentContainer, engine::vec2(static_cast<float>(curTab) * -kPageWidth, contentContainer->anchoredPosition.y),
                              kSlideSeconds);
  }
  setShown(btnPrev, curTab > 0);
  setShown(btnNext, showsNext() && curTab < lastPage());
  SetBtnUnlockRandomStage();
}

void SubShop::OpenFirstTabSkin() {
  // Paging is not a tap, so this selection makes no kick sound, and `false` keeps it from wearing
  // the item again.
  _isFistShow = true;
  Select(skinPickedDefault.get(), false);
}

void SubShop::NextTab() {
  if (curTab >= lastPage()) {
    // Still calls SetTab on the last page: after a drag past the end, this slides the strip back.
    SetTab(lastPage());
    return;
  }
  SoundController::Play(&SoundController::UI_Click);
  SetTab(curTab + 1);
}

void SubShop::PrevTab() {
  if (curTab <= 0) {
    SetTab(0);
    return;
  }
  SoundController::Play(&SoundController::UI_Click);
  SetTab(curTab - 1);
}

void SubShop::OnRefreshBoard() {
  // Goes through SetTab even if the page is unchanged, which brings the strip back to rest and the
  // selection to the worn tile.
  if (contentContainer) SetTab(snapPage(contentContainer->anchoredPosition.x));
}

void SubShop::RefreshShop() {
  for (size_t i = 0; i < listDots.size(); ++i)
    if (listDots[i]) listDots[i]->color = static_cast<int>(i) == curTab ? dotOn : dotOff;
  // The notice page swaps both buttons for `txt`. With the default of -1 no valid page matches.
  const bool notice = curTab == noticePage();
  if (btnAdsUnlock) setShown(btnAdsUnlock->gameObject(), !notice);
  if (btnUnlock) setShown(btnUnlock->gameObject(), !notice);
  setShown(txt, notice);
  if (!notice && txtPrice) txtPrice->SetText(std::to_string(pagePrice()));
}

void SubShop::SetBtnUnlockRandomStage() {
  const bool locked = skinPicked && !owned(*skinPicked);
  setShown(grUnlock, locked);
  // Gold equal to the price is enough. The state is not watched, so this has to be called after a
  // change of selection, page or gold.
  if (btnUnlock) btnUnlock->interactable = locked && gold() >= pagePrice();
}

void SubShop::UnLockRandom() {
  SoundController::Play(&SoundController::UI_Click);
  // Gold buys a locked item only: nothing is taken for one already owned.
  if (!record() || !skinPicked || owned(*skinPicked) || gold() < pagePrice()) return;
  // Charges the current page's price and unlocks the selected tile; nothing is drawn at random.
  // The price is taken before Skin_Unlock, while the tile still counts as locked.
  spend(pagePrice());
  setShown(grUnlock, false);
  Skin_Unlock();
  SetBtnUnlockRandomStage();
}

void SubShop::Button_Buy_Gold() {
  if (!record() || !skinPicked || owned(*skinPicked)) return;
  // Uses the item's own price, not the page's. Skin_Unlock ends in Select, which updates the buy
  // controls.
  const int price = ownPrice(*skinPicked);
  if (gold() < price) return;
  SoundController::Play(&SoundController::Fx_KeyCollect);
  spend(price);
  Skin_Unlock();
}

void SubShop::Skin_Unlock() {
  SkinItem* tile = skinPicked.get();
  if (!tile) return;
  if (skinPickedDefault) skinPickedDefault->ShowTick(false);
  // The record comes first, because tile->Unlock reads the lock back from it.
  unlockInRecord(*tile);
  skinPickedDefault = tile;
  skinDefault = indexOf(*tile);
  tile->Unlock();
  // `false` skips wear: the worn markers were already moved to this tile above.
  Select(tile, false);
  if (FirebaseManager::Instance) FirebaseManager::Instance->Event_Ads_Reward_Complete("shop_reward");
}

void SubShop::Button_Buy_Ads() {
  SoundController::Play(&SoundController::UI_Click);
  // The reward may arrive after this call returns, so the callback holds a Ref and tests it before
  // use.
  Show_Reward_Ads([self = engine::Ref<SubShop>(this)] { if (self) self->AddCoin(); }, "shop_reward");
}

void SubShop::AddCoin() {
  if (!record()) return;
  record()->gold += kVideoGold;
  if (FirebaseManager::Instance) FirebaseManager::Instance->Event_Gold_Earn("shop_ads", kVideoGold);
  if (GameManager::instance) GameManager::instance->Show_Gold_Update();
  if (PoolingSystem::instance) PoolingSystem::instance->Spawn_FX_GoldEarn(true);
  // The new gold may cover the price: 200 becomes 1200, which enables a locked item at 1000.
  SetBtnUnlockRandomStage();
}

}  // namespace game
