#include "enemies/EnemyController.h"

#include "engine/anim/Animator.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "runner/InputMove.h"

namespace game {

using engine::vec3;

namespace {
constexpr float kHeldFall = -2.0f;
}

void EnemyController::ReadFields(engine::FieldReader& f) {
  f.ReadRef("controller", controller);
  f.ReadRef("anim", anim);
  f.Read("moveSpeed", moveSpeed);
  f.Read("attackSpeed", attackSpeed);
  f.Read("range", range);
  f.Read("hp", hp);
  f.Read("isMove", isMove);
  f.Read("isBoss", isBoss);
  f.Read("gravity", gravity);
}

void EnemyController::Awake() {
  authoredHp_ = hp;
  if (!controller) controller = GetComponent<engine::CharacterController>();
}

void EnemyController::OnEnable() {
  hp = authoredHp_;
  if (InputMove* runner = InputMove::instance.get()) player = runner->gameObject();
}

void EnemyController::DegHp(int damage) {
  hp -= damage;
  if (hp <= 0) Dead();
}

void EnemyController::Dead() { engine::Destroy(gameObject()); }

bool EnemyController::distanceToRunner(float& d) const {
  if (!player) return false;
  d = transform().position().z - player->transform().position().z;
  return true;
}

void EnemyController::faceRunner(bool isLinear) {
  if (isLinear) {
    // Turned into a quaternion once: every linear foe sets it every frame.
    static const engine::quat kFacingBack = engine::EulerToQuat(vec3(0.0f, -180.0f, 0.0f));
    transform().SetRotation(kFacingBack);
    return;
  }
  if (!player) return;
  vec3 toward = player->transform().position() - transform().position();
  toward.y = 0.0f;
  if (glm::dot(toward, toward) < 1e-8f) return;
  transform().SetRotation(engine::LookRotation(glm::normalize(toward)));
}

void EnemyController::updateVertical(vec3& velocity) const {
  if (velocity.y <= 0.0f) velocity.y = kHeldFall;
  else velocity.y += gravity * engine::Time::deltaTime;
}

// The pull cannot move an enemy that stands on the ground and moves no other way, so it takes no
// sweep then: a sweep for every enemy in every frame would cost more than the rest of the frame.
void EnemyController::moveVertical(vec3 velocity, vec3 vMove) {
  if (!controller) return;
  const vec3 motion(vMove.x, velocity.y * engine::Time::deltaTime, vMove.z);
  if (controller->isGrounded() && motion.x == 0.0f && motion.z == 0.0f && motion.y <= 0.0f) return;
  controller->Move(motion);
}

void EnemyController::playOnce(const char* state) {
  if (anim) anim->Play(state);
}

}  // namespace game
