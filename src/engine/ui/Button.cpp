/*
 * Checks a button's handler when it is bound, then runs that handler and the listeners on a click.
 * The click goes from OnPointerClick to Press, which asks IsInteractable at the moment of firing.
 * The flag set on pointer down only picks the tint; Press does not look at it.
 */
#include "engine/ui/Button.h"

#include "engine/core/Trace.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIHandlers.h"

namespace engine {

void Button::ReadFields(FieldReader& f) {
  std::string onClick;
  if (f.Read("onClick", onClick)) {
    std::string problem;
    if (!SetBinding(onClick, &problem)) f.Error("onClick", problem);
  }
  f.Read("argument", argument);
  f.Read("interactable", interactable);
  f.Read("normalColor", normalColor);
  f.Read("pressedColor", pressedColor);
  f.Read("disabledColor", disabledColor);
  f.ReadRef("targetGraphic", targetGraphic);
}

void Button::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

// binding_ is written only after the check passes, so a rejected name leaves the earlier binding
// in force.
bool Button::SetBinding(const std::string& binding, std::string* error) {
  std::string problem = UIHandlers::Check(binding);
  if (!problem.empty()) {
    if (error) *error = problem;
    return false;
  }
  binding_ = binding;
  return true;
}

bool Button::IsInteractable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  // A button with no canvas above it, or below a switched off one, counts as not interactable.
  Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
  if (!canvas || !canvas->isActiveAndEnabled()) return false;
  GroupState s = GroupStateOf(*gameObject());
  return s.interactable && !s.hidden();
}

bool Button::Press() {
  if (!IsInteractable()) return false;
  // Handlers may destroy this button; copies keep the calls safe.
  std::string binding = binding_;
  // The copy also lets a listener add or remove listeners without upsetting the loop; the change
  // counts from the next press.
  auto listeners = listeners_;
  GameObject* from = gameObject();
  if (!binding.empty()) UIHandlers::Invoke(binding, argument, from);
  for (auto& l : listeners)
    if (l) l();
  return true;
}

void Button::OnPointerClick(const PointerEventData& e) {
  // Named before the handlers run: they may destroy this button.
  std::string control = binding_.empty() ? gameObject()->name() : binding_;
  if (Press()) Trace::Emit("press", {{"control", control}, {"pressed", true}, {"by", e.source}});
}

void Button::OnPointerDown(const PointerEventData& e) { pressed_ = IsInteractable(); }

void Button::ApplyTint(bool interactableNow) {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  // Disabled wins over pressed, so a button locked while held shows disabledColor.
  g->SetTint(!interactableNow ? disabledColor : pressed_ ? pressedColor : normalColor);
}

}  // namespace engine
