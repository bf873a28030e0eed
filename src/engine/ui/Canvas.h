#pragma once
// The root of a screen or of a label in the world.
// A screen-space canvas fills the window; its scale turns canvas units into window pixels so that a
// layout authored at the reference resolution fits any window, as canvas scalers do: MatchWidthOrHeight
// blends the width and height ratios by `match` (0: width only, 1: height only) in log space; Expand
// takes the smaller ratio, so the whole reference rectangle always fits and the canvas grows along the
// other axis; Shrink takes the larger.
// A world-space canvas is a rectangle of its RectTransform's size standing at its object's world
// position, turned to face the main camera (parallel to the image plane, so it is drawn as a flat 2D
// layer scaled by its distance): one canvas unit is `worldUnitsPerUnit` world units times the object's
// scale. It is drawn under every screen-space canvas (farthest first), is not drawn while its point is
// behind the camera or without a main camera, and takes no pointer input.
// Canvases draw in sortingOrder (ties in creation order), each with everything below it except nested
// canvases, which draw on their own.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;

enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class Canvas : public Component {
 public:
  int sortingOrder = 0;
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  vec2 referenceResolution{1080.0f, 1920.0f};
  float match = 0.5f;
  float worldUnitsPerUnit = 0.01f;

  Canvas();
  ~Canvas() override;

  void ReadFields(FieldReader& f) override;
  void Awake() override;

  bool worldSpace() const { return renderMode == CanvasRenderMode::WorldSpace; }

  // Where a root rectangle with `pivot` stands this frame: its pivot's window pixel (a screen canvas
  // puts it at that fraction of the window, a world canvas at its projected point), window pixels per
  // canvas unit, its size in canvas units, its distance from the camera (world canvases) and whether it
  // is seen.
  struct Root {
    vec2 origin{0.0f};
    float scale = 1.0f;
    vec2 size{0.0f};
    float depth = 0.0f;
    bool visible = true;
  };
  Root root(vec2 pivot) const;
  Root root() const;

  // Window pixels per canvas unit.
  float scaleFactor() const { return root().scale; }
  // The canvas rectangle's size in canvas units.
  vec2 size() const { return root().size; }
  RectTransform* rectTransform() const;

  // Every canvas alive, in creation order.
  static const std::vector<Canvas*>& all();
  uint64_t serial() const { return serial_; }

 private:
  float screenScale() const;
  Root worldRoot() const;
  uint64_t serial_;
};

}  // namespace engine
