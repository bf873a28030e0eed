#pragma once
// One tile of a shop page: the item it stands for (a skin, a weapon or a dance; exactly one is set),
// whether it is locked, its picture, the selection frame and the worn mark. A locked tile shows its
// picture dimmed; an owned one in full colour.
#include <optional>
#include <vector>

#include "core/PlayerData.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Image;
}

namespace game {

class SubShop;
class UIShop;
class UIShopWeapon;
class UIShopAnim;

class SkinItem : public engine::Component {
 public:
  int skinChar = -1;
  bool isLockCharSkin = false;
  int skinWeapon = -1;
  bool isLockWeaponSkin = false;
  std::optional<PlayerDance> skinDance;
  engine::Ref<engine::Image> imgAvatar;
  engine::Ref<engine::GameObject> objPick, objLock;
  engine::Ref<UIShop> uiShop;
  engine::Ref<UIShopWeapon> uiShopWeapon;
  engine::Ref<UIShopAnim> uiShopAnim;
  engine::Ref<engine::GameObject> tick;
  std::vector<engine::vec4> listColor;
  engine::Ref<engine::Image> bg1;

  void ReadFields(engine::FieldReader& f) override;

  void CreateNew(int _skin, UIShop* _uiShop, UIShopWeapon* _uiShopWeapon, int tab);
  void CreateNewWeapon(int _weapon, UIShop* _uiShop, UIShopWeapon* _uiShopWeapon, int tab);
  void CreateNewAni(const PlayerDance& _dance, UIShop* _uiShop, UIShopAnim* _uiShopAnim, int tab);
  void Unlock();
  void Button_Click();
  void Button_Show(bool b);
  void ShowTick(bool b);
  void Button_Hide();

  bool isLocked() const;
  // The shop that built the tile, whichever of the three it is.
  SubShop* owner() const;

 private:
  void setUp(int tab, bool locked, const engine::TexturePtr& picture);
  void colourPicture(bool locked);
};

}  // namespace game
