#pragma once
// The UI's current selection and the named-control presser. A press on a control takes the selection,
// so the same press does not also count as a gameplay tap.
//
// A press by name ("LosePanel.Restart", from a script or the bot) is a finger's tap at the centre of
// the control bound to that handler, routed like any pointer press: a control that is covered by
// another, hidden, off-screen or not interactable is not pressed, and the trace says why.
#include <functional>
#include <string>

#include "engine/scene/GameObject.h"

namespace engine {

// What a tap on a named control did or would do; `reason` says why it was not pressed.
struct PressResult {
  bool pressed = false;
  std::string reason;
};

class EventSystem {
 public:
  static GameObject* currentSelectedGameObject() { return selected_.get(); }
  static void SetSelectedGameObject(GameObject* g) { selected_ = g; }
  // True while the pointer is over a UI element that takes input (set by the UI each frame). While a
  // finger is only held, the UI leaves a query instead, run on the first ask that frame: the hit test
  // it needs costs a pass over every screen, and most frames nothing asks.
  static bool IsPointerOverGameObject();
  static void SetPointerOverUI(bool over) {
    pointerOverUI_ = over;
    overUIQuery_ = nullptr;
  }
  static void SetPointerOverUIQuery(std::function<bool()> query) { overUIQuery_ = std::move(query); }

  // The UI installs the presser: with `tap` false it only looks whether a tap would press the control.
  using Presser = std::function<PressResult(const std::string& binding, bool tap)>;
  static void SetPresser(Presser p) { presser_ = std::move(p); }
  // Taps the control bound to `binding`; false when nothing was pressed (traced with the reason; a
  // press that went through is traced by the control it clicked).
  static bool PressControl(const std::string& binding);
  // Whether a tap would press it, without tapping: what a player sees before reaching for it.
  static PressResult LookAtControl(const std::string& binding);
  static void Reset();

 private:
  static inline Ref<GameObject> selected_;
  static inline bool pointerOverUI_ = false;
  static inline std::function<bool()> overUIQuery_;
  static inline Presser presser_;
};

}  // namespace engine
