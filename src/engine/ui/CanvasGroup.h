#pragma once
// Fades and locks a whole branch of the UI: alpha multiplies the colours below it, interactable and
// blocksRaycasts switch off the buttons and the hit testing below it. Nested groups multiply. A branch
// at alpha 0 is hidden: it is neither drawn nor hit.
#include "engine/scene/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  void ReadFields(FieldReader& f) override;
};

// What the groups from an object up to its canvas add up to.
struct GroupState {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  // Folds in a group (nullptr or switched off: no change).
  void Apply(const CanvasGroup* group);
  bool hidden() const { return alpha <= kHiddenAlpha; }
  static constexpr float kHiddenAlpha = 1e-3f;
};

// The groups of `object` and all its ancestors (a canvas inside a faded branch fades too).
GroupState GroupStateOf(const GameObject& object);

}  // namespace engine
