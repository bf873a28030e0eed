#pragma once
// Tweens of UI values, alongside the transform tweens: each belongs to the component it drives, so
// Tweens::Kill(&group) stops it and destroying the component ends it quietly.
#include "engine/time/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

namespace Tweens {
Tween& Fade(CanvasGroup& group, float to, float duration);
Tween& AnchorPos(RectTransform& rect, vec2 to, float duration);
Tween& FillAmount(Image& image, float to, float duration);
// Any graphic's colour (Image, RawImage, Text).
Tween& Color(Graphic& graphic, vec4 to, float duration);
}  // namespace Tweens

}  // namespace engine
