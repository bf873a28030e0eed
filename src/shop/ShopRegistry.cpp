#include "core/GameComponents.h"
#include "engine/scene/Template.h"
#include "engine/ui/UIHandlers.h"
#include "shop/ChangeObj.h"
#include "shop/CharacterModel.h"
#include "shop/Emoji.h"
#include "shop/Obj_3D.h"
#include "shop/ShopManager.h"
#include "shop/WeaponChange.h"

namespace game {

void RegisterShopComponents() {
  engine::ComponentRegistry::Register<ShopManager>("ShopManager");
  engine::UIHandlers::Register<ShopManager>("ShowShop", &ShopManager::ShowShop);
  engine::UIHandlers::Register<ShopManager>("HideShop", &ShopManager::HideShop);
  engine::ComponentRegistry::Register<WeaponChange>("WeaponChange");
  engine::ComponentRegistry::Register<CharacterModel>("CharacterModel");
  engine::ComponentRegistry::Register<Obj_3D>("Obj_3D");
  engine::ComponentRegistry::Register<Emoji>("Emoji");
  engine::ComponentRegistry::Register<ChangeObj>("ChangeObj");
}

}  // namespace game
