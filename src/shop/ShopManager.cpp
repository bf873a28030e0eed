/*
 * Opens and closes the shop overlay and switches between its three tabs. Init builds the tiles of
 * each sub-shop and has to run before ShowShop, which would otherwise find nothing to select. A
 * tab switch hides the other two panels, lets the chosen sub-shop select its worn item again, and
 * lights that tab's marker. HideShop ends the session for all three sub-shops together.
 */
#include "shop/ShopManager.h"

#include "core/ShowHide.h"
#include "engine/scene/Template.h"
#include "runner/InputMove.h"
#include "services/FirebaseManager.h"
#include "services/SoundController.h"
#include "shop/UIShop.h"
#include "shop/UIShopAnim.h"
#include "shop/UIShopWeapon.h"

namespace game {

void ShopManager::Awake() { engine::ClaimSingleInstance(Ins, this); }

void ShopManager::ReadFields(engine::FieldReader& f) {
  f.ReadRef("btnSkinOn", btnSkinOn);
  f.ReadRef("btnWeaponOn", btnWeaponOn);
  f.ReadRef("btnAnimOn", btnAnimOn);
  f.ReadRef("skinShop", skinShop);
  f.ReadRef("weaponShop", weaponShop);
  f.ReadRef("animShop", animShop);
  f.ReadRef("skinPanel", skinPanel);
  f.ReadRef("weaponPanel", weaponPanel);
  f.ReadRef("animPanel", animPanel);
  f.ReadRef("shop", shop);
  f.ReadRef("uiHome", uiHome);
}

void ShopManager::Init() {
  // A sub-shop that names its own home screen keeps it; the others get this one, which they hide
  // on opening and show on closing.
  for (SubShop* s : {static_cast<SubShop*>(skinShop.get()), static_cast<SubShop*>(weaponShop.get()), static_cast<SubShop*>(animShop.get())})
    if (s && !s->uiHome) s->uiHome = uiHome;
  if (skinShop) skinShop->StartShop();
  if (weaponShop) weaponShop->StartShop();
  if (animShop) animShop->StartShop();
}

void ShopManager::ShowShop() {
  isShowShop = true;
  // The skin tab is set up before the overlay appears, so every opening starts there, whatever tab
  // was last used.
  OpenSkinShop();
  if (FirebaseManager::Instance) FirebaseManager::Instance->Event_Ads_Reward_Offer("shop_offer");
  setShown(shop, true);
}

void ShopManager::HideShop() {
  isShowShop = false;
  SoundController::Play(&SoundController::UI_Click);
  // All three are closed, not just the visible tab, because each puts back its own worn item and
  // drops its own preview.
  if (skinShop) skinShop->Button_Skins_Hide();
  if (weaponShop) weaponShop->Button_Skins_Hide();
  if (animShop) animShop->Button_Skins_Hide();
  setShown(shop, false);
}

void ShopManager::showOnly(const engine::Ref<engine::GameObject>& on) {
  // Compares addresses, not targets: `on` has to be one of these three members itself, as a copy
  // of the reference would switch all of them off.
  for (auto* b : {&btnSkinOn, &btnWeaponOn, &btnAnimOn}) setShown(*b, b == &on);
}

void ShopManager::OpenSkinShop() {
  if (InputMove::instance) InputMove::instance->Play_Dance("Idle");
  OpenWeaponPanel(false);
  OpenAnimPanel(false);
  OpenSkinPanel(true);
  showOnly(btnSkinOn);
}

void ShopManager::OpenWeaponShop() {
  if (InputMove::instance) InputMove::instance->Play_Dance("Idle");
  OpenSkinPanel(false);
  OpenAnimPanel(false);
  OpenWeaponPanel(true);
  showOnly(btnWeaponOn);
}

void ShopManager::OpenAnimShop() {
  OpenWeaponPanel(false);
  OpenSkinPanel(false);
  OpenAnimPanel(true);
  showOnly(btnAnimOn);
}

void ShopManager::OpenSkinPanel(bool b) {
  // Passing false only hides the panel; the worn item is not restored until HideShop.
  if (b && skinShop) skinShop->Button_Skins_Show();
  setShown(skinPanel, b);
}

void ShopManager::OpenWeaponPanel(bool b) {
  if (b && weaponShop) weaponShop->Button_Skins_Show();
  setShown(weaponPanel, b);
}

void ShopManager::OpenAnimPanel(bool b) {
  if (b) {
    // The weapon shop reloads first, before the dance shop selects its worn item and shows it on
    // the runner.
    if (weaponShop) weaponShop->ReLoad();
    if (animShop) animShop->Button_Skins_Show();
  }
  setShown(animPanel, b);
}

}  // namespace game
