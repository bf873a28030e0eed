#pragma once
// The pointer (primary mouse button or one finger): pressed this frame, held, released this frame, and
// where. Devices and scripts queue changes; each frame applies at most one press or release, so a press
// and release queued together still give one frame with the button down.
#include <deque>

#include "engine/core/Math.h"

namespace engine {

class Input {
 public:
  static bool GetMouseButtonDown(int button = 0) { return button == 0 && pressed_; }
  static bool GetMouseButton(int button = 0) { return button == 0 && held_; }
  static bool GetMouseButtonUp(int button = 0) { return button == 0 && released_; }
  static vec2 mousePosition() { return position_; }      // pixels, origin bottom left
  static vec2 viewportPosition();                         // 0..1 over the screen
  static int touchCount() { return held_ ? 1 : 0; }

  static void QueuePointer(bool down, vec2 pixels);
  static void QueueMove(vec2 pixels);
  static void BeginFrame();
  static void Reset();

 private:
  struct Event {
    bool isButton;
    bool down;
    vec2 pos;
  };
  static inline std::deque<Event> queue_;
  static inline bool held_ = false, pressed_ = false, released_ = false;
  static inline vec2 position_{0.0f};
};

// The screen the game draws to (the window's drawable size, or the headless size).
struct Screen {
  static constexpr int kDefaultWidth = 720, kDefaultHeight = 1280;
  static inline int width = kDefaultWidth;
  static inline int height = kDefaultHeight;
  static inline bool fullScreen = false;
  static inline int targetFrameRate = -1;
  static inline int sleepTimeout = 0;  // -1: never sleep
  static inline bool multiTouchEnabled = true;
  // Asked-for resolution; the window applies it where it can.
  static void SetResolution(int w, int h, bool full);
  static vec2 ViewportToPixels(vec2 v) { return vec2(v.x * width, v.y * height); }
  static void Reset();
};

}  // namespace engine
