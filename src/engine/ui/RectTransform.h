#pragma once
// The rectangle of a UI element in the anchor model: anchors in the parent's rectangle (0..1), a pivot
// in its own rectangle (0..1), the pivot's offset from the anchors and the size beyond the anchors' span.
// The Transform's local x/y position adds to the offset, and its rotation about z and x/y scale turn and
// scale the element about its pivot, so the transform tweens work on UI too.
// Units are canvas units (the canvas scales them to window pixels); layout is worked out lazily from the
// canvas down and cached until one of its inputs changes.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Button;
class Canvas;
class CanvasGroup;
class Graphic;

struct Rect {
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

  vec2 min() const { return {x, y}; }
  vec2 max() const { return {x + width, y + height}; }
  vec2 size() const { return {width, height}; }
  vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

enum class Axis { Horizontal, Vertical };

class RectTransform : public Component {
 public:
  vec2 anchorMin{0.5f};
  vec2 anchorMax{0.5f};
  vec2 pivot{0.5f};
  vec2 anchoredPosition{0.0f};
  vec2 sizeDelta{100.0f};

  void ReadFields(FieldReader& f) override;

  // The rectangle in its own space, whose origin is the pivot.
  Rect rect() const;
  // Own space -> window pixels (origin bottom left).
  const glm::mat3& localToScreen() const;
  vec2 LocalToScreenPoint(vec2 local) const { return vec2(localToScreen() * vec3(local, 1.0f)); }
  // A window pixel in own space (origin at the pivot).
  vec2 ScreenToLocalPoint(vec2 pixels) const;
  // Corners in window pixels: bottom left, top left, top right, bottom right.
  std::array<vec2, 4> GetWorldCorners() const;
  // The box around the corners, in window pixels.
  Rect screenRect() const;
  bool ContainsScreenPoint(vec2 pixels) const;
  // Window pixels per canvas unit along this element's x axis (canvas scale times transform scale).
  float screenScale() const;

  // Moves the pivot onto a window pixel by changing anchoredPosition.
  void SetScreenPosition(vec2 pixels);
  // Sets the width or height while keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // The parent's rectangle; nullptr for a root (a canvas, or an element whose parent has none).
  RectTransform* parentRect() const;
  // The canvas that draws this element: the nearest Canvas on this object or above.
  Canvas* canvas() const;

  // The UI components on this object, looked up once and kept until its component list changes.
  struct Parts {
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    Button* button = nullptr;
    std::vector<Graphic*> graphics;
  };
  const Parts& parts() const;

  // Brings the cached layout up to date given a parent already up to date (nullptr: a root, which
  // stands where `canvas` puts it, or fills the window at 1 pixel per unit without one). The UI system
  // calls this from the canvas down.
  void UpdateLayout(const RectTransform* parent, const Canvas* canvas) const;

 private:
  friend class UISystem;  // reads the layout it has just brought up to date
  void ensureLayout() const;

  struct Inputs {
    vec2 anchorMin{-1.0f}, anchorMax{-1.0f}, pivot{-1.0f}, anchoredPosition{0.0f}, sizeDelta{0.0f};
    uint64_t transformChange = ~0ull;
    const RectTransform* parent = nullptr;
    uint64_t parentStamp = 0;
    vec2 rootOrigin{0.0f}, rootSize{0.0f};
    float rootScale = 0.0f;
    bool operator==(const Inputs&) const = default;
  };
  mutable Inputs inputs_;
  mutable Rect rect_;
  mutable glm::mat3 toScreen_{1.0f};
  mutable uint64_t stamp_ = 0;  // changes whenever the layout is recomputed
  mutable std::vector<const Component*> partsOf_;
  mutable Parts parts_;
};

}  // namespace engine
