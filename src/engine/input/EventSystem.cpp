/*
 * Forwards named presses and look-ups to the installed presser, and answers whether the pointer is
 * over the UI. Without a presser both calls report not pressed, with the same reason.
 */
#include "engine/input/EventSystem.h"

#include "engine/core/Trace.h"

namespace engine {

namespace {
constexpr const char* kNoUI = "no UI to press it on";
}

bool EventSystem::PressControl(const std::string& binding) {
  PressResult r = presser_ ? presser_(binding, true) : PressResult{false, kNoUI};
  if (!r.pressed) Trace::Emit("press", {{"control", binding}, {"pressed", false}, {"reason", r.reason}});
  return r.pressed;
}

PressResult EventSystem::LookAtControl(const std::string& binding) {
  return presser_ ? presser_(binding, false) : PressResult{false, kNoUI};
}

bool EventSystem::IsPointerOverGameObject() {
  if (overUIQuery_) {
    // Taken out before it runs, so later asks use the stored answer until the UI sets a new one.
    std::function<bool()> query = std::move(overUIQuery_);
    overUIQuery_ = nullptr;
    pointerOverUI_ = query();
  }
  return pointerOverUI_;
}

void EventSystem::Reset() {
  selected_ = nullptr;
  pointerOverUI_ = false;
  overUIQuery_ = nullptr;
  presser_ = nullptr;
}

}  // namespace engine
