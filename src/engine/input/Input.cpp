/*
 * Turns queued pointer events into per-frame state, and holds the screen settings. Events are
 * applied in order until a second button change turns up, so BeginFrame must run once per frame,
 * before the state is read.
 */
#include "engine/input/Input.h"

#include "engine/core/Trace.h"

namespace engine {

vec2 Input::viewportPosition() {
  return vec2(Screen::width > 0 ? position_.x / Screen::width : 0.0f, Screen::height > 0 ? position_.y / Screen::height : 0.0f);
}

void Input::QueuePointer(bool down, vec2 pixels) { queue_.push_back({true, down, pixels}); }
void Input::QueueMove(vec2 pixels) { queue_.push_back({false, false, pixels}); }

void Input::BeginFrame() {
  pressed_ = released_ = false;
  while (!queue_.empty()) {
    Event ev = queue_.front();
    if (ev.isButton && ev.down != held_) {
      // Press, release, press queued together take three frames: the break leaves the event at the
      // front, and the moves behind it wait too.
      if (pressed_ || released_) break;  // one transition per frame; the rest waits
      held_ = ev.down;
      (ev.down ? pressed_ : released_) = true;
    }
    position_ = ev.pos;
    queue_.pop_front();
  }
}

void Input::Reset() {
  queue_.clear();
  held_ = pressed_ = released_ = false;
  position_ = vec2(0.0f);
}

void Screen::Reset() {
  width = kDefaultWidth;
  height = kDefaultHeight;
  fullScreen = false;
  targetFrameRate = -1;
  sleepTimeout = 0;
  multiTouchEnabled = true;
}

void Screen::SetResolution(int w, int h, bool full) {
  width = w;
  height = h;
  fullScreen = full;
  Trace::Emit("set_resolution", {{"width", w}, {"height", h}, {"fullscreen", full}});
}

}  // namespace engine
