#pragma once
// A texture cameras draw into. Its colour is `texture`, which the UI (or a material) can show like any
// other texture; the GPU keeps the picture, and copies it into texture->pixels after each render only
// when `readBack` is set (costly). A `kept` picture (an icon drawn once) is drawn through one render
// target shared by all such pictures and stays on the GPU for as long as its texture lives, however
// long it goes unshown.
#include <memory>

#include "engine/render/Texture.h"

namespace engine {

struct RenderTexture {
  RenderTexture(int width, int height, bool readBack = false, bool kept = false)
      : texture(std::make_shared<Texture>()), readBack(readBack), kept(kept) {
    texture->name = "render-texture";
    texture->width = width;
    texture->height = height;
  }
  int width() const { return texture->width; }
  int height() const { return texture->height; }

  TexturePtr texture;
  bool readBack;
  bool kept;
};
using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace engine
