#pragma once
// The 2D layer drawn over the 3D scene: the UI fills it each frame, the renderer draws it. A list
// that covers the screen starts with an opaque quad over all of it: nothing drawn before it would show,
// so the list holds nothing from under it and the renderer draws no 3D view onto the screen. The
// renderer may leave out what a later opaque command hides; what shows is as if drawn in order.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct Vertex2D {
  vec2 pos;    // window pixels, origin bottom left
  vec2 uv;
  vec4 color;
  vec4 glyphBox{0.0f};  // an outline command's glyph: its rectangle in the atlas, uv min then max
};

struct DrawCmd2D {
  const Texture* texture = nullptr;  // nullptr: plain colour, sampled from no texture
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  ivec4 clip{0};  // x, y, w, h in pixels; all zero: no clipping
  bool opaque = false;  // plain colour of full alpha: drawn without blending or texture sampling
  // Not zero: text outlines, one outline width being this many uv along x and y. Each quad is a glyph
  // grown by the width; its pixels show, in one pass, what eight copies of the glyph one width away
  // all round, in the vertex colour and blended one over another, would.
  vec2 outline{0.0f};
};

struct DrawList2D {
  std::vector<Vertex2D> vertices;
  std::vector<uint32_t> indices;
  std::vector<DrawCmd2D> commands;
  bool coversScreen = false;
  void Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
    coversScreen = false;
  }
};

// The one list of the process.
inline DrawList2D& UIDrawList() {
  static DrawList2D list;
  return list;
}

}  // namespace engine
