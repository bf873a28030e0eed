#pragma once
// Appends UI triangles to a 2D draw list, in draw order, merging consecutive triangles that use the
// same texture into one command. Plain colour has commands of its own, without a texture: a software
// rasteriser would otherwise fetch a white texel for every pixel of a large translucent shape.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/DrawList2D.h"

namespace engine {

class UIMeshBuilder {
 public:
  // `plainUV`: the uv given to plain-colour vertices (a white texel of the glyph atlas, for anyone who
  // samples them anyway).
  UIMeshBuilder(DrawList2D& list, vec2 plainUV);

  // The texture of the triangles that follow (nullptr: plain colour).
  void Use(const Texture* texture);
  // The triangles that follow are plain colour of full alpha.
  void UseOpaquePlain();
  // The quads that follow are glyph outlines from `atlas` (see DrawCmd2D::outline), each quad with its
  // glyph's box.
  void UseOutline(const Texture* atlas, vec2 widthUV);
  // What follows is an opaque quad over the whole screen: everything before it is dropped.
  void CoverScreen();
  vec2 plainUV() const { return plainUV_; }
  // A vertex in window pixels; returns its index.
  uint32_t Vertex(vec2 pos, vec2 uv, vec4 color) {
    list_.vertices.push_back(Vertex2D{pos, uv, color});
    return static_cast<uint32_t>(list_.vertices.size() - 1);
  }
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    if (list_.commands.empty()) Use(nullptr);
    list_.indices.push_back(a);
    list_.indices.push_back(b);
    list_.indices.push_back(c);
    list_.commands.back().indexCount += 3;
  }
  // Corners in window pixels counter-clockwise from bottom left, with their uvs.
  void Quad(const vec2 pos[4], const vec2 uv[4], vec4 color, vec4 glyphBox = vec4(0.0f));

  DrawList2D& list() { return list_; }

 private:
  void start(const Texture* texture, bool opaque, vec2 outline = vec2(0.0f));

  DrawList2D& list_;
  vec2 plainUV_;
};

}  // namespace engine
