/*
 * Moves the enemy by its facing: Update picks the speed from the distance to the runner, walkStep
 * turns and steps forward, and moveVertical then applies the downward pull.
 */
#include "enemies/WalkingEnemy.h"

#include "engine/anim/Animator.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"

namespace game {

void WalkingEnemy::ReadFields(engine::FieldReader& f) {
  EnemyController::ReadFields(f);
  f.Read("isLinear", isLinear);
}

void WalkingEnemy::OnEnable() {
  EnemyController::OnEnable();
  _curSpeed = 0.0f;
  velocity = engine::vec3(0.0f);
  if (anim) anim->SetBool("isMove", false);
  walkStep();
}

void WalkingEnemy::Update() {
  if (isDead) return;
  updateVertical(velocity);
  float d = 0.0f;
  if (isMove && distanceToRunner(d)) {
    if (d < kLeftBehind) {
      engine::Destroy(gameObject());
      return;
    }
    if (d < range) {
      // A speed above moveSpeed marks a chase already begun, which is kept even when the enemy
      // gets ahead again. With moveSpeed 4 it walks at 4, and at 6 from d = -1 on.
      if (d > kPassed) _curSpeed = _curSpeed > moveSpeed ? kChase * moveSpeed : moveSpeed;
      else _curSpeed = kChase * moveSpeed;
      if (anim && !anim->GetBool("isMove")) {
        anim->SetBool("isMove", true);
        anim->Play("Walk");
      }
      walkStep();
    }
  }
  moveVertical(velocity, vMove);
}

void WalkingEnemy::walkStep() {
  faceRunner(isLinear);
  if (controller) controller->Move(transform().forward() * _curSpeed * engine::Time::deltaTime);
}

}  // namespace game
