#include "shop/ShopManager.h"

#include "engine/scene/Template.h"
#include "services/FirebaseManager.h"
#include "services/SoundController.h"

namespace game {

void ShopManager::Awake() { engine::ClaimSingleInstance(Ins, this); }

void ShopManager::ReadFields(engine::FieldReader& f) {
  f.ReadRef("uiSkin", uiSkin);
  f.ReadRef("uiHome", uiHome);
}

// The skin, weapon and dance shops are started here once they exist.
void ShopManager::Init() {}

void ShopManager::ShowShop() {
  isShowShop = true;
  if (FirebaseManager::Instance) FirebaseManager::Instance->Event_Ads_Reward_Offer("shop_offer");
  if (uiHome) uiHome->SetActive(false);
  if (uiSkin) uiSkin->SetActive(true);
}

void ShopManager::HideShop() {
  isShowShop = false;
  SoundController::Play(&SoundController::UI_Click);
  if (uiSkin) uiSkin->SetActive(false);
  if (uiHome) uiHome->SetActive(true);
}

}  // namespace game
