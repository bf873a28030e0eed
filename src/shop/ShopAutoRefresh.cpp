/*
 * Moves a shop's page strip with the finger and turns the page on release. The drag starts by
 * noting the pointer and stopping the running slide, then shifts the strip by each delta. Release
 * hands over to the served SubShop, whose SetTab slides the strip to its resting place.
 */
#include "shop/ShopAutoRefresh.h"

#include "engine/scene/Template.h"
#include "engine/time/Tween.h"
#include "engine/ui/RectTransform.h"
#include "shop/UIShop.h"
#include "shop/UIShopWeapon.h"

namespace game {

void ShopAutoRefresh::ReadFields(engine::FieldReader& f) {
  f.ReadRef("shop", shop);
  f.ReadRef("shopWeapon", shopWeapon);
  f.Read("dis", dis);
  if (!f.Has("shop") && !f.Has("shopWeapon")) f.Error("shop", "names neither \"shop\" nor \"shopWeapon\": the drag would page nothing");
}

SubShop* ShopAutoRefresh::served() const {
  if (shop) return shop.get();
  return shopWeapon.get();
}

void ShopAutoRefresh::OnBeginDrag(const engine::PointerEventData& e) {
  handlePos = e.position;
  // A slide begun by SetTab would otherwise keep writing the strip's position against the finger.
  if (SubShop* s = served(); s && s->contentContainer) engine::Tweens::Kill(s->contentContainer.get());
}

void ShopAutoRefresh::OnDrag(const engine::PointerEventData& e) {
  SubShop* s = served();
  engine::RectTransform* strip = s ? s->contentContainer.get() : nullptr;
  if (!strip) return;
  // Deltas are pixels, the strip uses scaled units: at scale 2, 30 pixels move it 15. A zero scale
  // is skipped before the division.
  const float scale = strip->screenScale();
  if (scale > 0.0f) strip->anchoredPosition.x += e.delta.x / scale;
}

void ShopAutoRefresh::OnEndDrag(const engine::PointerEventData& e) {
  SubShop* s = served();
  if (!s) return;
  // Net distance counts: 250 pixels out and 200 back is 50, which snaps at the default 100, as
  // does exactly 100.
  const float moved = e.position.x - handlePos.x;
  if (moved > dis) s->PrevTab();
  else if (moved < -dis) s->NextTab();
  else s->OnRefreshBoard();
}

}  // namespace game
