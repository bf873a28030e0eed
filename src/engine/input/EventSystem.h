#pragma once
// The UI's current selection and the named-control presser. A press on a control takes the selection,
// so the same press does not also count as a gameplay tap.
#include <functional>
#include <string>

#include "engine/scene/GameObject.h"

namespace engine {

class EventSystem {
 public:
  static GameObject* currentSelectedGameObject() { return selected_.get(); }
  static void SetSelectedGameObject(GameObject* g) { selected_ = g; }
  // True while the pointer is over a UI element that takes input (set by the UI each frame).
  static bool IsPointerOverGameObject() { return pointerOverUI_; }
  static void SetPointerOverUI(bool over) { pointerOverUI_ = over; }

  // Presses the visible, interactable control bound to `binding` ("LosePanel.Restart"); false when
  // there is none. The UI installs the presser; scripts and the bot use it.
  using Presser = std::function<bool(const std::string& binding)>;
  static void SetPresser(Presser p) { presser_ = std::move(p); }
  static bool PressControl(const std::string& binding);
  // The same, traced only when a control was there to press (for players that try several).
  static bool PressControlIfShown(const std::string& binding);
  static void Reset();

 private:
  static inline Ref<GameObject> selected_;
  static inline bool pointerOverUI_ = false;
  static inline Presser presser_;
};

}  // namespace engine
