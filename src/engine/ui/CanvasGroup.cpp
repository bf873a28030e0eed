/*
 * Folds the alpha and the switches of nested groups into one state by walking from an object up
 * through its parents.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

namespace engine {

void CanvasGroup::ReadFields(FieldReader& f) {
  if (f.Read("alpha", alpha) && (alpha < 0.0f || alpha > 1.0f)) f.Error("alpha", "expected a number from 0 to 1");
  f.Read("interactable", interactable);
  f.Read("blocksRaycasts", blocksRaycasts);
}

void GroupState::Apply(const CanvasGroup* g) {
  if (!g || !g->enabled()) return;
  // Two nested groups at 0.5 leave 0.25. The clamp covers an alpha set from code, which skips the
  // range check in ReadFields.
  alpha *= Mathf::Clamp01(g->alpha);
  interactable = interactable && g->interactable;
  blocksRaycasts = blocksRaycasts && g->blocksRaycasts;
}

GroupState GroupStateOf(const GameObject& object) {
  GroupState s;
  for (const GameObject* g = &object; g; g = g->parent()) s.Apply(g->GetComponent<CanvasGroup>());
  return s;
}

}  // namespace engine
