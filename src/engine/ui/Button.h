#pragma once
// A pressable control. A click (press and release over it) calls its bound handler ("onClick":
// "LosePanel.Restart", with "argument" for handlers that take an int) and its listeners. It tints its
// target graphic (by default the graphic on its own object) normal, pressed or disabled. A button that
// is hidden (inactive, or faded to alpha 0 by a CanvasGroup) or not interactable (itself or through a
// CanvasGroup) never fires.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Graphic;

class Button : public Component, public PointerHandler {
 public:
  bool interactable = true;
  int argument = 0;
  vec4 normalColor{1.0f};
  vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  Ref<Graphic> targetGraphic;

  void ReadFields(FieldReader& f) override;
  void Awake() override;
  void OnDisable() override { pressed_ = false; }

  const std::string& binding() const { return binding_; }
  // Binds a handler ("Type.Handler"); false with the problem in *error when it cannot be called.
  bool SetBinding(const std::string& binding, std::string* error = nullptr);
  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }

  // Shown and interactable, here and through every CanvasGroup up to its canvas.
  bool IsInteractable() const;
  // Fires the click when interactable; false when it did not fire.
  bool Press();
  bool isPressed() const { return pressed_; }
  // Lays the state's colour over the target graphic (the UI does this every drawn frame).
  void ApplyTint(bool interactableNow);

  unsigned pointerEvents() const override { return PointerEvents::Press; }
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override { pressed_ = false; }
  // A click that fired is traced as a press of the control, whoever made it.
  void OnPointerClick(const PointerEventData& e) override;

 private:
  std::string binding_;
  std::vector<std::function<void()>> listeners_;
  bool pressed_ = false;
};

}  // namespace engine
