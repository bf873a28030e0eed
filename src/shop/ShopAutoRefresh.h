#pragma once
// Drag paging on a shop's paged area: the strip follows the finger; let go more than `dis` pixels to
// the left it turns to the next page, to the right to the previous one, and a shorter drag snaps to
// the page the strip stands nearest.
#include "engine/scene/GameObject.h"
#include "engine/ui/PointerHandler.h"

namespace game {

class UIShop;
class UIShopWeapon;
class SubShop;

class ShopAutoRefresh : public engine::Component, public engine::PointerHandler {
 public:
  engine::Ref<UIShop> shop;
  engine::Ref<UIShopWeapon> shopWeapon;
  float dis = 100.0f;
  engine::vec2 handlePos{0.0f};

  void ReadFields(engine::FieldReader& f) override;

  unsigned pointerEvents() const override { return engine::PointerEvents::Drag; }
  void OnBeginDrag(const engine::PointerEventData& e) override;
  void OnDrag(const engine::PointerEventData& e) override;
  void OnEndDrag(const engine::PointerEventData& e) override;

 private:
  SubShop* served() const;
};

}  // namespace game
