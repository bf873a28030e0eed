#pragma once
// The root of a screen. Its rectangle fills the window; its scale turns canvas units into window
// pixels so that a layout authored at the reference resolution fits any window: the width ratio and the
// height ratio are blended by `match` (0: width only, 1: height only) in log space, as canvas scalers
// do. Canvases draw in sortingOrder (ties in creation order), each with everything below it except
// nested canvases, which draw on their own.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;

class Canvas : public Component {
 public:
  int sortingOrder = 0;
  vec2 referenceResolution{1080.0f, 1920.0f};
  float match = 0.5f;

  Canvas();
  ~Canvas() override;

  void ReadFields(FieldReader& f) override;
  void Awake() override;

  // Window pixels per canvas unit for the current window size.
  float scaleFactor() const;
  // The canvas rectangle's size in canvas units.
  vec2 size() const;
  RectTransform* rectTransform() const;

  // Every canvas alive, in creation order.
  static const std::vector<Canvas*>& all();
  uint64_t serial() const { return serial_; }

 private:
  uint64_t serial_;
};

}  // namespace engine
