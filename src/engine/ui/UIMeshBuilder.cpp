#include "engine/ui/UIMeshBuilder.h"

namespace engine {

UIMeshBuilder::UIMeshBuilder(DrawList2D& list, const Texture* plain, vec2 plainUV)
    : list_(list), plain_(plain), plainUV_(plainUV) {}

void UIMeshBuilder::start(const Texture* texture, bool opaque) {
  // The last command is what was drawn just before, so continuing it keeps the draw order.
  if (!list_.commands.empty() && list_.commands.back().texture == texture && list_.commands.back().opaque == opaque) return;
  DrawCmd2D cmd;
  cmd.texture = texture;
  cmd.opaque = opaque;
  cmd.firstIndex = static_cast<uint32_t>(list_.indices.size());
  list_.commands.push_back(cmd);
}

void UIMeshBuilder::Use(const Texture* texture) { start(texture ? texture : plain_, false); }

void UIMeshBuilder::UseOpaquePlain() { start(nullptr, true); }

void UIMeshBuilder::CoverScreen() {
  list_.Clear();
  list_.coversScreen = true;
}

void UIMeshBuilder::Quad(const vec2 pos[4], const vec2 uv[4], vec4 color) {
  if (list_.commands.empty()) Use(nullptr);
  const auto base = static_cast<uint32_t>(list_.vertices.size());
  for (int i = 0; i < 4; ++i) list_.vertices.push_back(Vertex2D{pos[i], uv[i], color});
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) list_.indices.push_back(base + i);
  list_.commands.back().indexCount += 6;
}

}  // namespace engine
