#include "core/GameComponents.h"
#include "engine/scene/Template.h"
#include "engine/ui/UIHandlers.h"
#include "shop/ShopManager.h"
#include "shop/WeaponChange.h"

namespace game {

void RegisterShopComponents() {
  engine::ComponentRegistry::Register<ShopManager>("ShopManager");
  engine::UIHandlers::Register<ShopManager>("ShowShop", &ShopManager::ShowShop);
  engine::UIHandlers::Register<ShopManager>("HideShop", &ShopManager::HideShop);
  engine::ComponentRegistry::Register<WeaponChange>("WeaponChange");
}

}  // namespace game
