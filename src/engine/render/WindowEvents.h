#pragma once
// The window's side of the frame: polls SDL events into the engine. Mouse and first finger become
// the game's pointer (pixels, origin bottom left); minimising or losing focus pauses the game and
// coming back resumes it; closing the window takes the quit path. Screen::width/height follow the
// drawable size, and a Screen::SetResolution request is passed on to the window.
#include <functional>
#include <optional>

#include "engine/Engine.h"
#include "engine/core/Math.h"

namespace engine {

class Window;

class WindowEvents : public EngineSystem {
 public:
  WindowEvents(Engine& engine, Window& window);
  void PollEvents() override;

  // Called for each key pressed (SDL key codes), e.g. F12 for a screenshot.
  std::function<void(int key)> onKeyDown;

 private:
  vec2 toPixels(float x, float y) const;
  void setPaused(bool paused);
  void followWindow();

  Engine& engine_;
  Window& window_;
  ivec2 screen_{0};        // what this system last wrote to Screen
  bool full_ = false;
  bool pausedByWindow_ = false;
  std::optional<int64_t> finger_;
};

}  // namespace engine
