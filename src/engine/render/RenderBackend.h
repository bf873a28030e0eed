#pragma once
// What draws the frame: the OpenGL ES 3.0 backend, or the null backend of headless runs (which makes
// no GPU calls). The render system hands it one queue per camera, then the 2D overlay.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderTexture.h"

namespace engine {

enum class CameraClearFlags;

// Counts of what the backend issued since the last ResetStats (a frame, for the render system).
struct RenderStats {
  int drawCalls = 0;   // glDraw* calls
  int instances = 0;
  int triangles = 0;
  int views = 0;       // queues drawn
  int meshUploads = 0;
  int textureUploads = 0;        // whole images
  int textureRegionUploads = 0;  // changed rectangles of images already on the GPU
  int warmUpSteps = 0;           // unseen preparing draws (not in the counts above)
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // False for the null backend: nothing is drawn, so there is nothing to gather either.
  virtual bool drawsPixels() const = 0;
  // Starts a frame on a screen of this many pixels; what no view or 2D list paints shows black.
  virtual void BeginFrame(ivec2 screen) = 0;
  // Draws one camera's queue into `target` (nullptr: the screen).
  virtual void DrawView(const RenderQueue& queue, CameraClearFlags clear, vec4 clearColor, RenderTexture* target) = 0;
  // Draws the 2D list over the screen, in order, with its clip rectangles.
  virtual void DrawOverlay(const DrawList2D& list, ivec2 screen) = 0;
  virtual void EndFrame() = 0;
  // In a frame whose screen the 2D list covers, before that list: the backend may draw unseen, a little
  // at a time, to prepare what later frames draw (a driver's first draw with a new state is slow).
  virtual void WarmUp() {}
  // The screen's picture as RGBA rows from the bottom; false when there is none.
  virtual bool ReadScreen(std::vector<uint8_t>& rgba, ivec2& size) = 0;
  // Frees what the GPU holds for a render texture that is no longer drawn into.
  virtual void ReleaseTarget(const RenderTexture& target) = 0;
  // Sends `texture` to the GPU now and keeps it there for as long as the texture lives, however long it
  // goes unshown, then frees its CPU pixels: for a picture made once and never changed (a headline).
  // The null backend has nothing to draw it with and frees the pixels all the same.
  virtual void KeepTexture(const TexturePtr& texture) = 0;

  const RenderStats& stats() const { return stats_; }
  void ResetStats() { stats_ = RenderStats{}; }

 protected:
  RenderStats stats_;
};

class NullBackend final : public RenderBackend {
 public:
  bool drawsPixels() const override { return false; }
  void BeginFrame(ivec2) override {}
  void DrawView(const RenderQueue&, CameraClearFlags, vec4, RenderTexture*) override {}
  void DrawOverlay(const DrawList2D&, ivec2) override {}
  void EndFrame() override {}
  bool ReadScreen(std::vector<uint8_t>&, ivec2&) override { return false; }
  void ReleaseTarget(const RenderTexture&) override {}
  void KeepTexture(const TexturePtr& texture) override {
    if (texture) texture->DropPixels();
  }
};

}  // namespace engine
