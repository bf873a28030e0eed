/*
 * Hides the effect object whenever the component is enabled and shows it when the animation event
 * bound in Awake fires.
 */
#include "rewards/ChestAnim.h"

#include "engine/anim/AnimationEvents.h"
#include "engine/scene/Template.h"

namespace game {

void ChestAnim::ReadFields(engine::FieldReader& f) { f.ReadRef("objFx", objFx); }

void ChestAnim::Awake() {
  engine::RegisterAnimationEvent(*this, "Event_Show", [this] { Event_Show(); });
}

void ChestAnim::OnEnable() {
  if (objFx) objFx->SetActive(false);
}

void ChestAnim::Event_Show() {
  if (objFx) objFx->SetActive(true);
}

}  // namespace game
