/*
 * Makes the shop's components and button handlers available by name. RegisterShopComponents has to
 * run before content naming these types or handlers is loaded. Two templates register the handler
 * sets shared by the sub-shops and by the pickers, so that a control added there reaches each of
 * those types.
 */
#include "core/GameComponents.h"
#include "engine/scene/Template.h"
#include "engine/ui/UIHandlers.h"
#include "shop/ChangeObj.h"
#include "shop/CharacterModel.h"
#include "shop/Emoji.h"
#include "shop/LookPickers.h"
#include "shop/Obj_3D.h"
#include "shop/ShopAutoRefresh.h"
#include "shop/ShopManager.h"
#include "shop/SkinItem.h"
#include "shop/UIShop.h"
#include "shop/UIShopAnim.h"
#include "shop/UIShopWeapon.h"
#include "shop/WeaponChange.h"

namespace game {

namespace {

// The controls every sub-shop carries.
template <class Shop>
void registerSubShop(const char* name) {
  using engine::UIHandlers;
  // Registered for the concrete shop, since SubShop has pure virtual methods and cannot be created
  // itself. The handlers below are inherited from it, yet each shop type gets its own entries.
  engine::ComponentRegistry::Register<Shop>(name);
  UIHandlers::Register<Shop>("NextTab", &Shop::NextTab);
  UIHandlers::Register<Shop>("PrevTab", &Shop::PrevTab);
  UIHandlers::Register<Shop>("UnLockRandom", &Shop::UnLockRandom);
  UIHandlers::Register<Shop>("Button_Buy_Ads", &Shop::Button_Buy_Ads);
  UIHandlers::Register<Shop>("Button_Buy_Gold", &Shop::Button_Buy_Gold);
}

template <class Picker>
void registerPicker(const char* name) {
  // A picker type has to offer Button_Open, Button_Close and Button_Pick, or this does not
  // compile.
  engine::ComponentRegistry::Register<Picker>(name);
  engine::UIHandlers::Register<Picker>("Button_Open", &Picker::Button_Open);
  engine::UIHandlers::Register<Picker>("Button_Close", &Picker::Button_Close);
  engine::UIHandlers::Register<Picker>("Button_Pick", &Picker::Button_Pick);
}

}  // namespace

void RegisterShopComponents() {
  using engine::UIHandlers;
  // The string is what content refers to: a C++ method can be renamed freely, but a changed string
  // breaks the content that names it. Init is not among the handlers, so code has to call it.
  engine::ComponentRegistry::Register<ShopManager>("ShopManager");
  UIHandlers::Register<ShopManager>("ShowShop", &ShopManager::ShowShop);
  UIHandlers::Register<ShopManager>("HideShop", &ShopManager::HideShop);
  UIHandlers::Register<ShopManager>("OpenSkinShop", &ShopManager::OpenSkinShop);
  UIHandlers::Register<ShopManager>("OpenWeaponShop", &ShopManager::OpenWeaponShop);
  UIHandlers::Register<ShopManager>("OpenAnimShop", &ShopManager::OpenAnimShop);
  registerSubShop<UIShop>("UIShop");
  registerSubShop<UIShopWeapon>("UIShopWeapon");
  registerSubShop<UIShopAnim>("UIShopAnim");
  engine::ComponentRegistry::Register<SkinItem>("SkinItem");
  UIHandlers::Register<SkinItem>("Button_Click", &SkinItem::Button_Click);
  // Needs no named handlers: its drag events arrive through the PointerHandler interface.
  engine::ComponentRegistry::Register<ShopAutoRefresh>("ShopAutoRefresh");
  engine::ComponentRegistry::Register<Video_Skin_Item>("Video_Skin_Item");
  registerPicker<Video_Skin>("Video_Skin");
  registerPicker<Video_Weapon>("Video_Weapon");
  engine::ComponentRegistry::Register<VideoRecord>("VideoRecord");
  engine::ComponentRegistry::Register<WeaponChange>("WeaponChange");
  engine::ComponentRegistry::Register<CharacterModel>("CharacterModel");
  engine::ComponentRegistry::Register<Obj_3D>("Obj_3D");
  engine::ComponentRegistry::Register<Emoji>("Emoji");
  engine::ComponentRegistry::Register<ChangeObj>("ChangeObj");
}

}  // namespace game
