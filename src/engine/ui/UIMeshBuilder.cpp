#include "engine/ui/UIMeshBuilder.h"

namespace engine {

UIMeshBuilder::UIMeshBuilder(DrawList2D& list, const Texture* plain, vec2 plainUV)
    : list_(list), plain_(plain), plainUV_(plainUV) {}

void UIMeshBuilder::Use(const Texture* texture) {
  const Texture* t = texture ? texture : plain_;
  // The last command is what was drawn just before, so continuing it keeps the draw order.
  if (!list_.commands.empty() && list_.commands.back().texture == t) return;
  DrawCmd2D cmd;
  cmd.texture = t;
  cmd.firstIndex = static_cast<uint32_t>(list_.indices.size());
  list_.commands.push_back(cmd);
}

uint32_t UIMeshBuilder::Vertex(vec2 pos, vec2 uv, vec4 color) {
  list_.vertices.push_back(Vertex2D{pos, uv, color});
  return static_cast<uint32_t>(list_.vertices.size() - 1);
}

void UIMeshBuilder::Triangle(uint32_t a, uint32_t b, uint32_t c) {
  if (list_.commands.empty()) Use(nullptr);
  list_.indices.push_back(a);
  list_.indices.push_back(b);
  list_.indices.push_back(c);
  list_.commands.back().indexCount += 3;
}

void UIMeshBuilder::Quad(const vec2 pos[4], const vec2 uv[4], vec4 color) {
  uint32_t i0 = Vertex(pos[0], uv[0], color);
  uint32_t i1 = Vertex(pos[1], uv[1], color);
  uint32_t i2 = Vertex(pos[2], uv[2], color);
  uint32_t i3 = Vertex(pos[3], uv[3], color);
  Triangle(i0, i1, i2);
  Triangle(i0, i2, i3);
}

}  // namespace engine
