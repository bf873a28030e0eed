#pragma once
// For components that want the pointer: mix this into a component and override the notifications.
// The UI sends a press to the nearest object (from the top-most hit graphic up) whose handlers want
// presses, and drags to the nearest whose handlers want drags, so a button inside a draggable panel
// clicks while a drag that starts on it moves the panel.
#include "engine/core/Math.h"

namespace engine {

class GameObject;

struct PointerEventData {
  vec2 position{0.0f};       // window pixels, origin bottom left
  vec2 delta{0.0f};          // since the last notification
  vec2 pressPosition{0.0f};  // where the press began
  GameObject* pressed = nullptr;  // the object that took the press, if any
  bool dragging = false;
  const char* source = "pointer";  // "pointer" for the device, "script" for a press by name
};

namespace PointerEvents {
enum : unsigned { Press = 1, Drag = 2, All = 3 };  // Press: down, up and click; Drag: begin, drag, end
}

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  // Which notifications this handler takes (PointerEvents bits).
  virtual unsigned pointerEvents() const { return PointerEvents::All; }

  virtual void OnPointerDown(const PointerEventData& e) {}
  virtual void OnPointerUp(const PointerEventData& e) {}
  // Released over the object that took the press, without a drag taking it over.
  virtual void OnPointerClick(const PointerEventData& e) {}
  virtual void OnBeginDrag(const PointerEventData& e) {}
  virtual void OnDrag(const PointerEventData& e) {}
  virtual void OnEndDrag(const PointerEventData& e) {}
};

}  // namespace engine
