#pragma once
// How a surface looks: a colour, an optional main texture (multiplied) and whether it blends.
// Materials are shared between renderers; MeshRenderer::material() hands out a renderer's own copy.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct Material {
  std::string name;
  vec4 color{1.0f};
  TexturePtr mainTexture;    // nullptr: plain colour
  bool transparent = false;  // drawn after the opaque pass, back to front, blended by alpha
};
using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
