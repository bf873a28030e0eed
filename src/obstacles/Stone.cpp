/*
 * Holds a stone still until the runner is near, then drives it along -z at a steady speed. Start
 * looks the runner up once; with no runner there, FixedUpdate does nothing.
 */
#include "obstacles/Stone.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Template.h"
#include "runner/InputMove.h"

namespace game {

void Stone::ReadFields(engine::FieldReader& f) {
  f.ReadRef("rig", rig);
  f.Read("range", range);
}

// A stone from the pool waits again, held in place.
void Stone::OnEnable() {
  isMove = false;
  if (!rig) rig = GetComponent<engine::Rigidbody>();
  if (rig) rig->SetIsKinematic(true);
}

void Stone::Start() {
  if (InputMove* runner = InputMove::instance.get()) playerPos = &runner->transform();
}

void Stone::FixedUpdate() {
  if (!playerPos || !rig) return;
  float ahead = transform().position().z - playerPos->position().z;
  if (!isMove) {
    // With range 20 and the runner at z 100, a stone at z 120 starts rolling.
    if (ahead <= range) {
      isMove = true;
      rig->SetIsKinematic(false);
    }
  } else if (ahead < kBehindRunner) {
    engine::Destroy(gameObject());
    return;
  }
  // Set on every physics step, so neither gravity nor a bump changes the speed for long.
  if (!rig->isKinematic()) rig->SetVelocity({0.0f, 0.0f, -kRollSpeed});
}

}  // namespace game
