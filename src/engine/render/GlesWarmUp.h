#pragma once
// What the GLES backend draws, unseen, to meet every state combination its frames use before play:
// a software driver (Mesa's llvmpipe) builds a shader variant the first time a program draws with a new
// blend or depth state, vertex layout, texture format and sampling, or target format, and that takes
// milliseconds inside the frame that first needs it. Each step is one small view (a tiny triangle per
// combination) or the 2D list; the backend draws a step per frame while a panel covers the screen.
#include <memory>
#include <vector>

#include "engine/render/DrawList2D.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace engine {

struct GlesWarmUp {
  struct View {
    RenderQueue queue;
    RenderTexture* target;  // nullptr: the screen
  };
  // Every combination the backend draws: scene views on the screen and into a render target, each with
  // no texture and with every kind of texture it samples, opaque, blended with a depth offset (shadows)
  // and blended, with and without vertex colours and fog; then the 2D list, plain opaque and blended,
  // blended with each kind of texture, and text outlines.
  explicit GlesWarmUp(ivec2 screen);

  std::vector<View> views;
  DrawList2D overlay;

 private:
  std::vector<TexturePtr> textures_;
  Mesh plain_, colored_;
  RenderTexture target_{4, 4};
};

}  // namespace engine
