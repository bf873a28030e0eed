/*
 * Keeps vertices, indices and commands of a draw list in step. Each command covers a run of
 * indices, and new triangles extend the last one, so a state must be chosen before its geometry is
 * added.
 */
#include "engine/ui/UIMeshBuilder.h"

namespace engine {

UIMeshBuilder::UIMeshBuilder(DrawList2D& list, vec2 plainUV) : list_(list), plainUV_(plainUV) {}

void UIMeshBuilder::start(const Texture* texture, bool opaque, vec2 outline) {
  // The last command is what was drawn just before, so continuing it keeps the draw order.
  if (!list_.commands.empty()) {
    const DrawCmd2D& last = list_.commands.back();
    if (last.texture == texture && last.opaque == opaque && last.outline == outline) return;
  }
  // Only neighbours merge: atlas, plain, atlas makes three commands.
  DrawCmd2D cmd;
  cmd.texture = texture;
  cmd.opaque = opaque;
  cmd.outline = outline;
  cmd.firstIndex = static_cast<uint32_t>(list_.indices.size());
  list_.commands.push_back(cmd);
}

void UIMeshBuilder::Use(const Texture* texture) { start(texture, false); }

void UIMeshBuilder::UseOpaquePlain() { start(nullptr, true); }

void UIMeshBuilder::UseOutline(const Texture* atlas, vec2 widthUV) { start(atlas, false, widthUV); }

void UIMeshBuilder::CoverScreen() {
  list_.Clear();
  list_.coversScreen = true;
}

void UIMeshBuilder::Quad(const vec2 pos[4], const vec2 uv[4], vec4 color, vec4 glyphBox) {
  // The list may be empty at the start or after CoverScreen, so plain colour is the fallback.
  if (list_.commands.empty()) Use(nullptr);
  const auto base = static_cast<uint32_t>(list_.vertices.size());
  for (int i = 0; i < 4; ++i) list_.vertices.push_back(Vertex2D{pos[i], uv[i], color, glyphBox});
  // Two triangles share the diagonal from corner 0 to corner 2: base 8 gives 8, 9, 10 and 8, 10,
  // 11.
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) list_.indices.push_back(base + i);
  list_.commands.back().indexCount += 6;
}

}  // namespace engine
