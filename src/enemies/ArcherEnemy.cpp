/*
 * Runs the archer's shooting cycle. Update times the pause and starts IE_Shoot, which holds
 * isShoot through the draw, the shot and the recovery, then sets the timer back to zero. The
 * archer keeps facing the runner meanwhile, and removes itself once left behind.
 */
#include "enemies/ArcherEnemy.h"

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "runner/InputMove.h"

namespace game {

using engine::vec3;

void ArcherEnemy::ReadFields(engine::FieldReader& f) {
  EnemyController::ReadFields(f);
  f.ReadTemplateName("bulletObj", bulletObj);
  f.ReadRef("canonPos", canonPos);
  f.Read("isLinear", isLinear);
}

// A pooled archer starts without a shot in hand (its routines stopped when it went away).
void ArcherEnemy::OnEnable() {
  EnemyController::OnEnable();
  cdShoot = 0.0f;
  isShoot = false;
  velocity = vec3(0.0f);
  faceRunner(isLinear);
}

void ArcherEnemy::Update() {
  InputMove* runner = InputMove::instance.get();
  if (isDead || !runner || runner->isStart) return;
  updateVertical(velocity);
  float d = 0.0f;
  if (!distanceToRunner(d)) return;
  cdShoot += engine::Time::deltaTime;
  if (d < kLeftBehind) {
    engine::Destroy(gameObject());
    return;
  }
  // isShoot keeps a second routine from starting while the timer runs on during a shot. With
  // attackSpeed 2, draws begin about 5.5 s apart: 2.5 s draw, 1 s recovery, 2 s pause.
  if (d >= kNearest && d < range && cdShoot > attackSpeed && !isShoot) StartCoroutine(IE_Shoot());
  else faceRunner(isLinear);
  moveVertical(velocity, vMove);
}

engine::Routine ArcherEnemy::IE_Shoot() {
  playOnce("Attack");
  isShoot = true;
  co_await engine::Yielders::Get(kDraw);
  fire();
  co_await engine::Yielders::Get(kRecover);
  isShoot = false;
  cdShoot = 0.0f;
}

void ArcherEnemy::fire() {
  // Turned before the arrow is made, which takes both its rotation and its direction of flight
  // from this transform.
  faceRunner(isLinear);
  vec3 at = canonPos ? canonPos->position() : transform().position();
  engine::GameObject* arrow = engine::TemplateLibrary::Get().Instantiate(bulletObj, at, transform().rotation());
  if (!arrow) {
    engine::Log::Error("the archer \"{}\" has no arrow template \"{}\"", gameObject()->name(), bulletObj);
    return;
  }
  arrow->transform().SetParent(nullptr);
  if (auto* body = arrow->GetComponent<engine::Rigidbody>()) body->SetVelocity(transform().forward() * kArrowSpeed);
}

}  // namespace game
