#pragma once
// The shop. This first version only opens and closes its screen; the skin, weapon and dance shops come
// with the shop's own work.
#include "engine/scene/GameObject.h"

namespace game {

class ShopManager : public engine::Component {
 public:
  static inline engine::Ref<ShopManager> Ins;

  bool isShowShop = false;
  engine::Ref<engine::GameObject> uiSkin, uiHome;

  void Awake() override;
  void ReadFields(engine::FieldReader& f) override;

  void Init();
  void ShowShop();
  void HideShop();
};

}  // namespace game
