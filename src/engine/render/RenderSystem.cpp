/*
 * Draws a frame by rebuilding one shared queue for each view and handing it to the backend at
 * once, so a build's result lasts only until the next one. Screenshot requests wait in a list that
 * Render checks in every frame, drawn or headless. Snapshot borrows the same queue and backend to
 * draw a single subject into a texture of its own.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ModelView.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
using Clock = std::chrono::steady_clock;
// Moves `mark` to now as it measures, so successive calls time adjacent spans: with the mark at 0
// ms, calls at 2 and 7 ms return 2 and 5.
double msSince(Clock::time_point& mark) {
  Clock::time_point now = Clock::now();
  double ms = std::chrono::duration<double, std::milli>(now - mark).count();
  mark = now;
  return ms;
}
}  // namespace

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend, Window* window)
    : backend_(std::move(backend)), window_(window) {
  RenderSettings::Reset();
}

RenderSystem* RenderSystem::Get() { return Engine::Exists() ? Engine::Get().GetSystem<RenderSystem>() : nullptr; }

void RenderSystem::RequestScreenshot(std::filesystem::path file, double atSeconds, ScreenshotDone done) {
  screenshots_.push_back(Screenshot{std::move(file), atSeconds, std::move(done)});
}

void RenderSystem::Render() {
  backend_->ResetStats();
  // Without pixels a due request is still answered and removed; frameTimes_ and frameStats_ keep
  // their earlier values.
  if (!backend_->drawsPixels()) {
    takeScreenshots();
    return;
  }
  Clock::time_point mark = Clock::now();
  if (window_) window_->ShowPresented();
  frameTimes_.show = msSince(mark);
  // A zero size is raised to 1, so 0 by 600 becomes 1 by 600.
  ivec2 screen(std::max(Screen::width, 1), std::max(Screen::height, 1));
  backend_->BeginFrame(screen);

  // Collected before anything is drawn, and from views that skip drawing this frame too, so the
  // cameras' filter gets every enabled view's subject.
  hidden_.clear();
  for (const ModelView* mv : ModelView::enabledViews())
    if (const GameObject* s = mv->subject.get()) hidden_.push_back(s);
  for (ModelView* mv : ModelView::enabledViews()) {
    const GameObject* s = mv->subject.get();
    if (!s || !mv->wantsDrawing()) continue;
    queue_.Build(mv->view(), ViewFilter{~0u, s, nullptr, false, false});
    backend_->DrawView(queue_, CameraClearFlags::SolidColor, mv->background, mv->target());
    mv->markDrawn();
  }

  // The sort is stable, so cameras of equal depth keep their listed order. A target camera at
  // depth 5 still comes before screen cameras at -1 and 0.
  std::vector<Camera*> cameras = Camera::allCameras();
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
    if ((a->targetTexture != nullptr) != (b->targetTexture != nullptr)) return a->targetTexture != nullptr;
    return a->depth < b->depth;
  });
  // Under a UI that covers the screen no view drawn onto the screen would show.
  const bool covered = UIDrawList().coversScreen;
  for (Camera* c : cameras) {
    if (covered && !c->targetTexture) continue;
    // The screen's alpha is not part of the picture; a target's is.
    std::optional<vec3> background;
    if (c->clearFlags == CameraClearFlags::SolidColor && !c->targetTexture) background = vec3(c->clearColor);
    queue_.Build(c->view(), ViewFilter{c->cullingMask, nullptr, &hidden_, true, true, background});
    backend_->DrawView(queue_, c->clearFlags, c->clearColor, c->targetTexture.get());
  }
  if (covered) backend_->WarmUp();
  frameTimes_.views = msSince(mark);
  backend_->DrawOverlay(UIDrawList(), screen);
  frameTimes_.overlay = msSince(mark);
  // After the overlay, so the picture includes the UI, and before the frame is ended and
  // presented.
  takeScreenshots();
  backend_->EndFrame();
  if (window_) window_->Present();
  frameTimes_.present = msSince(mark);
  frameStats_ = backend_->stats();
}

void RenderSystem::takeScreenshots() {
  if (screenshots_.empty()) return;
  std::vector<uint8_t> pixels;
  ivec2 size(0);
  bool read = false;
  for (auto it = screenshots_.begin(); it != screenshots_.end();) {
    // The small tolerance absorbs rounding: a request for 2.0 is due at 1.9999999999.
    if (Time::unscaledTime + 1e-9 < it->at) {
      ++it;
      continue;
    }
    std::string error;
    // One successful read serves every request due in this call; after a failed one the next
    // request tries again.
    if (!read && !(read = backend_->ReadScreen(pixels, size)))
      error = "a screenshot needs a GPU context (this run draws nothing)";
    if (read) WritePng(it->file, pixels, size, &error);
    if (error.empty()) Log::Info("screenshot written to {}", it->file.string());
    else Log::Error("{}", error);
    if (it->done) it->done(error.empty() ? nullptr : &error);
    it = screenshots_.erase(it);
  }
}

// The render target is local; only its texture outlives the call, through the returned pointer.
TexturePtr RenderSystem::Snapshot(const GameObject& subject, const CameraView& view, vec4 background) {
  RenderTexture target(view.pixelSize.x, view.pixelSize.y, false, true);
  if (!backend_->drawsPixels()) return target.texture;
  queue_.Build(view, ViewFilter{~0u, &subject, nullptr, false, false});
  backend_->DrawView(queue_, CameraClearFlags::SolidColor, background, &target);
  return target.texture;
}

}  // namespace engine
