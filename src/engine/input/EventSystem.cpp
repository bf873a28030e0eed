#include "engine/input/EventSystem.h"

#include "engine/core/Trace.h"

namespace engine {

bool EventSystem::PressControl(const std::string& binding) {
  bool pressed = presser_ && presser_(binding);
  Trace::Emit("press", {{"control", binding}, {"pressed", pressed}});
  return pressed;
}

bool EventSystem::PressControlIfShown(const std::string& binding) {
  bool pressed = presser_ && presser_(binding);
  if (pressed) Trace::Emit("press", {{"control", binding}, {"pressed", true}});
  return pressed;
}

void EventSystem::Reset() {
  selected_ = nullptr;
  pointerOverUI_ = false;
  presser_ = nullptr;
}

}  // namespace engine
