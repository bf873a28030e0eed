#pragma once
// The desktop window: an SDL2 window with an OpenGL ES 3.0 context, portrait by default, resizable,
// high-DPI aware, with vsync. With SDL_VIDEODRIVER=offscreen it needs no display (EGL surfaceless on
// Mesa), which is how screenshots are taken in CI.
#include <memory>
#include <string>

#include "engine/core/Math.h"

struct SDL_Window;

namespace engine {

struct WindowOptions {
  std::string title = "game";
  ivec2 size{540, 960};  // logical size (points); the drawable may hold more pixels
  bool vsync = true;
};

class Window {
 public:
  // nullptr with one clear line in *error: no display (and how to run without one), or no GL context.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  ivec2 drawableSize() const;  // pixels
  ivec2 size() const;          // points
  bool fullscreen() const;
  bool offscreen() const { return offscreen_; }
  // Asks for a drawable of `pixels`, kept on the display. A desktop window stays a window: a game's
  // "full screen" is a phone's whole screen, which here is the window itself (a portrait game made full
  // screen on a desktop monitor would be stretched across it).
  void Request(ivec2 pixels);
  // Flushes the frame's GL work, so the driver starts on it now, and leaves it to be shown by
  // ShowPresented; returns once the frame before it is finished, so at most one frame waits behind the
  // one being drawn (a software driver that falls behind would otherwise hold every queued frame in
  // memory).
  void Present();
  // Shows the frame last presented, if it is not shown yet: called as the next frame starts to draw. A
  // software driver's swap waits until the frame is drawn, so swapping at once would put all of its
  // drawing inside the frame's work; swapping a frame later lets it draw while the loop waits.
  void ShowPresented();
  SDL_Window* sdl() const { return window_; }

  // The open window, or nullptr.
  static Window* Current() { return current_; }

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  void* lastFrameDone_ = nullptr;  // the GL fence after the last frame presented
  bool unshown_ = false;           // a frame is presented and not swapped yet
  bool offscreen_ = false;
  static inline Window* current_ = nullptr;
};

}  // namespace engine
