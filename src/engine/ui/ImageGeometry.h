#pragma once
// The triangles of an image's shape in its own rectangle: a rectangle, with rounded corners when a
// radius is given, cut down to a fill (horizontal, vertical, or radial from the centre). Radial angles
// are measured with the rectangle squashed to a square, so a quarter fill covers a quarter.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial360 };

struct Fill {
  FillMethod method = FillMethod::Horizontal;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
  int origin = 0;
  float amount = 1.0f;    // 0..1
  bool clockwise = true;  // radial only
};

struct ShapeMesh {
  std::vector<vec2> points;
  std::vector<uint32_t> indices;  // triangles
  void Clear() {
    points.clear();
    indices.clear();
  }
};

// `radius` in the rectangle's units (capped at half the shorter side), `segments` per rounded corner;
// `fill` nullptr: the whole shape.
void BuildShape(const Rect& r, float radius, int segments, const Fill* fill, ShapeMesh& out);

}  // namespace engine
