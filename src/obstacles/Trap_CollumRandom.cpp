/*
 * Sets off a column trap when the player enters its trigger, and removes two neighbouring columns.
 * Run only starts the clip; the columns go when the clip raises Event_Random. OnEnable restores
 * the columns and the trigger.
 */
#include "obstacles/Trap_CollumRandom.h"

#include "core/GameTables.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Template.h"
#include "obstacles/Feedback.h"

namespace game {

void Trap_CollumRandom::ReadFields(engine::FieldReader& f) {
  f.ReadRefs("trap", trap);
  f.ReadRef("anim", anim);
  f.ReadRef("hitBox", hitBox);
}

void Trap_CollumRandom::Awake() {
  if (trap.size() < 4) engine::Log::Error("the column trap \"{}\" has {} columns; it needs 4", gameObject()->name(), trap.size());
  // The clip plays on the animator's object; its event comes back here.
  engine::GameObject& animated = anim ? *anim->gameObject() : *gameObject();
  engine::AnimationEvents::Of(animated).Add("Event_Random", [this] { Event_Random(); }, this);
}

void Trap_CollumRandom::OnEnable() {
  if (hitBox) hitBox->SetEnabled(true);
  for (const auto& column : trap)
    if (column) column->SetActive(true);
}

void Trap_CollumRandom::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject()->CompareTag(Tag::Player)) Run();
}

void Trap_CollumRandom::Run() {
  // With the trigger off, the trap fires once per enable.
  if (hitBox) hitBox->SetEnabled(false);
  if (anim) anim->Play("Active");
}

void Trap_CollumRandom::Event_Random() {
  // The pair can reach index 3, so a shorter row is left whole.
  if (trap.size() < 4) return;
  // The upper bound is not included: the result is 0, 1 or 2, and a 2 blasts columns 2 and 3.
  rd = engine::Random::Range(0, 3);
  blast(rd);
  blast(rd + 1);
}

void Trap_CollumRandom::blast(int column) {
  engine::GameObject* c = trap[static_cast<size_t>(column)].get();
  if (!c) return;
  c->SetActive(false);
  ShowPooledFx(EnumPrefab::Fx_ExplosiveEnemy, c->transform().position());
}

}  // namespace game
