/*
 * Draws one quad over the element's rectangle, pairing its corners with those of uvRect, or with
 * the mesh's plain uv when there is no texture.
 */
#include "engine/ui/RawImage.h"

#include "engine/scene/Template.h"
#include "engine/ui/UIMeshBuilder.h"

namespace engine {

void RawImage::ReadFields(FieldReader& f) {
  ReadGraphicFields(f);
  // uvRect travels as a vec4 of x, y, width and height.
  vec4 uv(uvRect.x, uvRect.y, uvRect.width, uvRect.height);
  if (f.Read("uvRect", uv)) uvRect = Rect{uv.x, uv.y, uv.z, uv.w};
}

void RawImage::Populate(UIMeshBuilder& mesh, const Placement& at) {
  const Rect& r = at.rect;
  if (r.width <= 0.0f || r.height <= 0.0f) return;
  const vec2 local[4] = {r.min(), {r.x + r.width, r.y}, r.max(), {r.x, r.y + r.height}};
  vec2 pos[4], uv[4];
  for (int i = 0; i < 4; ++i) pos[i] = at.ToScreen(local[i]);
  if (texture) {
    // Same corner order as local, so a negative uvRect width mirrors the picture.
    uv[0] = uvRect.min();
    uv[1] = {uvRect.x + uvRect.width, uvRect.y};
    uv[2] = uvRect.max();
    uv[3] = {uvRect.x, uvRect.y + uvRect.height};
  } else {
    for (auto& u : uv) u = mesh.plainUV();
  }
  mesh.Use(texture.get());
  mesh.Quad(pos, uv, drawColor(at.groupAlpha));
}

}  // namespace engine
