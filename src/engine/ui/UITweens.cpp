/*
 * Each helper wraps one field of a UI component as a tween: it hands Float, Vector2 or Vector4 a
 * getter, a setter, the end value and the duration. The component's address goes first as the
 * owner, and the lambdas capture that bare pointer, so they may only run while the component
 * exists.
 */
#include "engine/ui/UITweens.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::Tweens {

Tween& Fade(CanvasGroup& group, float to, float duration) {
  CanvasGroup* g = &group;
  return Float(g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, to, duration);
}

Tween& AnchorPos(RectTransform& rect, vec2 to, float duration) {
  RectTransform* r = &rect;
  return Vector2(r, [r] { return r->anchoredPosition; }, [r](vec2 p) { r->anchoredPosition = p; }, to, duration);
}

Tween& FillAmount(Image& image, float to, float duration) {
  Image* i = &image;
  return Float(i, [i] { return i->fillAmount; }, [i](float a) { i->fillAmount = a; }, to, duration);
}

Tween& Color(Graphic& graphic, vec4 to, float duration) {
  Graphic* g = &graphic;
  return Vector4(g, [g] { return g->color; }, [g](vec4 c) { g->color = c; }, to, duration);
}

}  // namespace engine::Tweens
