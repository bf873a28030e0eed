/*
 * Compares z alone, so height and sideways drift do not matter; without a runner the arrow stays.
 */
#include "enemies/Bullet.h"

#include "runner/InputMove.h"

namespace game {

void Bullet::Update() {
  InputMove* runner = InputMove::instance.get();
  if (!runner) return;
  if (transform().position().z - runner->transform().position().z < kLeftBehind) engine::Destroy(gameObject());
}

}  // namespace game
