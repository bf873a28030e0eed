#pragma once
// The render step of the frame: model views first, then every camera in depth order (those with a
// target texture before the screen's), then the UI's 2D list over the screen, then screenshots and
// the present (the window shows the frame as the next one starts to render); cameras that draw onto the
// screen are left out while the UI covers it with an opaque panel, and the backend may warm up then, unseen.
// With the null backend (headless) it gathers nothing and draws nothing.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderQueue.h"

namespace engine {

class GameObject;
class Window;

class RenderSystem : public EngineSystem {
 public:
  // `window` (may be null) is presented after each frame.
  RenderSystem(std::unique_ptr<RenderBackend> backend, Window* window);
  void Render() override;

  RenderBackend& backend() { return *backend_; }
  // What the backend issued in the last frame.
  const RenderStats& frameStats() const { return frameStats_; }
  // Where the last frame's render step spent its time, in milliseconds of the calling thread.
  struct Times {
    double show = 0.0;     // showing the frame before (the window's swap)
    double views = 0.0;    // model views and cameras: gathering their queues and issuing their draws
    double overlay = 0.0;  // the 2D list
    double present = 0.0;  // the flush and the wait for the frame before
  };
  const Times& frameTimes() const { return frameTimes_; }

  // Writes a PNG of the first frame drawn at or after `atSeconds` of unscaled game time; `done` hears
  // nullptr on success or what went wrong.
  using ScreenshotDone = std::function<void(const std::string* error)>;
  void RequestScreenshot(std::filesystem::path file, double atSeconds, ScreenshotDone done = nullptr);

  // Draws `subject` alone from `view` into a new texture that the GPU keeps for as long as the texture
  // lives (icons made at load); its pixels stay on the GPU. Headless there is no picture: the texture
  // has its size and no pixels.
  TexturePtr Snapshot(const GameObject& subject, const CameraView& view, vec4 background);
  // The backend's KeepTexture: `texture` goes to the GPU now and stays there, its CPU pixels freed.
  void KeepOnGpu(const TexturePtr& texture) { backend_->KeepTexture(texture); }

  // The current engine's render system, or nullptr.
  static RenderSystem* Get();

 private:
  struct Screenshot {
    std::filesystem::path file;
    double at;
    ScreenshotDone done;
  };
  void takeScreenshots();

  std::unique_ptr<RenderBackend> backend_;
  Window* window_;
  RenderQueue queue_;
  RenderStats frameStats_;
  Times frameTimes_;
  std::vector<Screenshot> screenshots_;
  std::vector<const GameObject*> hidden_;
};

}  // namespace engine
