#pragma once
// The shop overlay of the home screen: three tabs (skins, weapons, dances), one sub-shop each. While
// it is open the runner neither runs nor steers; closing it puts the worn look back on the runner.
#include "engine/scene/GameObject.h"

namespace game {

class UIShop;
class UIShopWeapon;
class UIShopAnim;

class ShopManager : public engine::Component {
 public:
  static inline engine::Ref<ShopManager> Ins;

  bool isShowShop = false;
  engine::Ref<engine::GameObject> btnSkinOn, btnWeaponOn, btnAnimOn;
  engine::Ref<UIShop> skinShop;
  engine::Ref<UIShopWeapon> weaponShop;
  engine::Ref<UIShopAnim> animShop;
  engine::Ref<engine::GameObject> skinPanel, weaponPanel, animPanel;
  engine::Ref<engine::GameObject> shop;  // the overlay shown while the shop is open
  // The home screen, which lives outside the shop's own screen: handed to each sub-shop to hide.
  engine::Ref<engine::GameObject> uiHome;

  void Awake() override;
  void ReadFields(engine::FieldReader& f) override;

  void Init();
  void ShowShop();
  void HideShop();
  void OpenSkinShop();
  void OpenWeaponShop();
  void OpenAnimShop();
  void OpenSkinPanel(bool b);
  void OpenWeaponPanel(bool b);
  void OpenAnimPanel(bool b);

 private:
  void showOnly(const engine::Ref<engine::GameObject>& on);
};

}  // namespace game
