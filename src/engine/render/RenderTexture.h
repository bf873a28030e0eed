#pragma once
// A texture cameras draw into. Its colour is `texture`, which the UI (or a material) can show like any
// other texture; the GPU keeps the picture, and copies it into texture->pixels after each render only
// when `readBack` is set (icons made once at load; costly per frame).
#include <memory>

#include "engine/render/Texture.h"

namespace engine {

struct RenderTexture {
  RenderTexture(int width, int height, bool readBack = false) : texture(std::make_shared<Texture>()), readBack(readBack) {
    texture->name = "render-texture";
    texture->width = width;
    texture->height = height;
  }
  int width() const { return texture->width; }
  int height() const { return texture->height; }

  TexturePtr texture;
  bool readBack;
};
using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace engine
