/*
 * Drains SDL's event queue once per poll and turns it into quit requests, pauses, pointer input
 * and key callbacks. Screen carries data both ways: a value that differs from the last one written
 * here goes to the window as a request, and after the events the window's real state overwrites
 * it. The constructor does that first write, so the first poll has a baseline to compare with.
 */
#include "engine/render/WindowEvents.h"

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/render/Window.h"

namespace engine {

WindowEvents::WindowEvents(Engine& engine, Window& window) : engine_(engine), window_(window) { followWindow(); }

// Stores the same values here and in Screen, so a later mismatch means other code wrote to Screen.
// A request met only in part does not linger: if 1080 by 1920 was asked for and the drawable is
// 900 by 1600, Screen then reads 900 by 1600.
void WindowEvents::followWindow() {
  screen_ = window_.drawableSize();
  full_ = window_.fullscreen();
  Screen::width = screen_.x;
  Screen::height = screen_.y;
  Screen::fullScreen = full_;
}

// Scales points to pixels and flips y. With 540 by 960 points over 1080 by 1920 pixels, (100, 200)
// becomes (200, 1520). A window with no size in points uses a scale of 1.
vec2 WindowEvents::toPixels(float x, float y) const {
  ivec2 points = window_.size(), pixels = window_.drawableSize();
  vec2 scale = points.x > 0 && points.y > 0 ? vec2(pixels) / vec2(points) : vec2(1.0f);
  return vec2(x * scale.x, static_cast<float>(pixels.y) - y * scale.y);
}

void WindowEvents::setPaused(bool paused) {
  if (paused && !engine_.paused()) {
    pausedByWindow_ = true;
    engine_.SetPaused(true);
  } else if (!paused && pausedByWindow_) {
    // Only lift a pause the window made; a pause the game or a script asked for stays.
    pausedByWindow_ = false;
    engine_.SetPaused(false);
  }
}

void WindowEvents::PollEvents() {
  // The game changed Screen since the last frame: that is a resolution request.
  if (ivec2(Screen::width, Screen::height) != screen_ || Screen::fullScreen != full_)
    window_.Request(ivec2(Screen::width, Screen::height));

  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        engine_.RequestQuit();
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          // SDL also sends SDL_QUIT when the last window closes, so one close can request the quit
          // twice.
          case SDL_WINDOWEVENT_CLOSE:
            engine_.RequestQuit();
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_FOCUS_LOST:
            setPaused(true);
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            setPaused(false);
            break;
          default:
            break;
        }
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        setPaused(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        setPaused(false);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Mouse events that SDL makes from touches carry this id; the finger cases below already
        // handle the touch.
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
          Input::QueuePointer(e.type == SDL_MOUSEBUTTONDOWN, toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
          Input::QueueMove(toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Finger positions are 0..1 over the window, from the top left.
        ivec2 px = window_.drawableSize();
        // On 1080 by 1920 pixels, a finger at (0.5, 0.25) lands at (540, 1440).
        vec2 at(e.tfinger.x * static_cast<float>(px.x), (1.0f - e.tfinger.y) * static_cast<float>(px.y));
        // One finger is followed until it lifts. Others are ignored meanwhile, and one still down
        // afterwards needs a new press to become the pointer.
        if (e.type == SDL_FINGERDOWN && !finger_) {
          finger_ = e.tfinger.fingerId;
          Input::QueuePointer(true, at);
        } else if (finger_ && *finger_ == e.tfinger.fingerId) {
          if (e.type == SDL_FINGERMOTION) {
            Input::QueueMove(at);
          } else if (e.type == SDL_FINGERUP) {
            Input::QueuePointer(false, at);
            finger_.reset();
          }
        }
        break;
      }
      case SDL_KEYDOWN:
        // Holding a key makes SDL repeat the event; only the first press is passed on.
        if (!e.key.repeat && onKeyDown) onKeyDown(e.key.keysym.sym);
        break;
      default:
        break;
    }
  }
  followWindow();
}

}  // namespace engine
