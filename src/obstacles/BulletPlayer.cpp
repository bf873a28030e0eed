/*
 * Takes an arrow from the pool, flies it and returns it after a hit or a miss. Launch spawns the
 * arrow and hands it to Shoot, which sets the deadline and starts the coroutine that later turns
 * gravity on. From then on Update watches for a miss and OnTriggerEnter for a target, and both end
 * in toPool. Because the same object flies again and again, Shoot must undo what the last flight
 * left behind, and toPool must stop whatever is still running.
 */
#include "obstacles/BulletPlayer.h"

#include "core/GameManager.h"
#include "core/GameTables.h"
#include "enemies/EnemyController.h"
#include "enemies/IHealth.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "engine/time/Tween.h"
#include "level/Fx_Text.h"
#include "level/PoolingSystem.h"
#include "obstacles/Feedback.h"
#include "runner/InputMove.h"
#include "services/SoundController.h"

namespace game {

using engine::vec3;

namespace {

constexpr float kBehindRunner = -10.0f;
constexpr float kBelowRunner = -10.0f;  // a missed arrow this far under the runner has left the level
constexpr float kFallTime = 3.0f;       // how long a missed arrow may drop after its straight flight
constexpr float kDropTurn = 1.0f;
const vec3 kNoseDown{30.0f, 0.0f, 0.0f};

// The return to the pool is booked before the text is looked up, so an effect without Fx_Text
// still goes back after 2 seconds.
void floatingText(vec3 at, const char* label) {
  PoolingSystem* pool = PoolingSystem::instance.get();
  engine::GameObject* fx = pool ? pool->SpawnOnNewPooling(EnumPrefab::Fx_Text, at) : nullptr;
  if (!fx) return;
  pool->RemoveObject(fx, 2.0f);
  if (auto* text = fx->GetComponent<Fx_Text>()) text->Show(label);
}

}  // namespace

void BulletPlayer::ReadFields(engine::FieldReader& f) {
  f.Read("velocityArrow", velocityArrow);
  f.Read("angle", angle);
  f.ReadRef("trail", trail);
}

void BulletPlayer::Awake() { rig = GetComponent<engine::Rigidbody>(); }

BulletPlayer* BulletPlayer::Launch(const std::string& arrowTemplate, vec3 at, vec3 velocity, float time) {
  PoolingSystem* pool = PoolingSystem::instance.get();
  if (!pool) {
    engine::Log::Error("no pool to take the arrow \"{}\" from", arrowTemplate);
    return nullptr;
  }
  engine::GameObject* arrow = pool->Spawn_Object(arrowTemplate, at, engine::quat(1, 0, 0, 0));
  auto* bullet = arrow ? arrow->GetComponent<BulletPlayer>() : nullptr;
  if (!bullet) {
    engine::Log::Error("the arrow template \"{}\" has no BulletPlayer", arrowTemplate);
    // An arrow that cannot be shot goes straight back, or it would stay in the scene with nothing
    // to remove it.
    if (arrow) pool->RemoveObject(arrow);
    return nullptr;
  }
  bullet->Shoot(velocity, time);
  return bullet;
}

void BulletPlayer::Shoot(vec3 velocity, float time) {
  // Shot at game time 10 with `time` 1, the arrow starts to drop at 11 and is pooled at 14 at the
  // latest.
  poolAt_ = engine::Time::time + time + kFallTime;
  if (rig) {
    rig->SetVelocity(velocity);
    // The previous flight may have ended after IE_Drop turned gravity on, so it is turned off for
    // each new shot.
    rig->SetUseGravity(false);
  }
  hit = false;
  StartCoroutine(IE_Drop(time));
}

// Straight for a while, then it falls and turns nose down.
engine::Routine BulletPlayer::IE_Drop(float time) {
  co_await engine::Yielders::Get(time);
  if (rig) rig->SetUseGravity(true);
  engine::Tweens::Rotate(transform(), kNoseDown, kDropTurn);
}

void BulletPlayer::Update() {
  // The deadline is checked before the runner is looked up, so arrows also expire in a scene
  // without one.
  if (engine::Time::time >= poolAt_) {
    toPool();
    return;
  }
  InputMove* runner = InputMove::instance.get();
  if (!runner) return;
  vec3 offset = transform().position() - runner->transform().position();
  // With the runner at z 50, an arrow at z 39 is 11 behind and goes back; one at z 41 flies on.
  if (offset.z < kBehindRunner || offset.y < kBelowRunner) toPool();
}

// Enemies and fight dummies are hit; anything else the arrow flies through.
void BulletPlayer::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& target = *other.gameObject();
  IHealth* health = target.GetComponent<IHealth>();
  if (!health && !target.CompareTag(Tag::Stickman_Fight)) return;

  StopAllCoroutines();
  SoundController::Play(&SoundController::Player_SwirlHit);
  Vibrate();
  // Copied now because the gold effect below still needs the position after toPool has given the
  // arrow up.
  vec3 self = transform().position();
  vec3 at = target.transform().position();
  auto* enemy = target.GetComponent<EnemyController>();
  if (enemy && enemy->isBoss) {
    ShowPooledFx(EnumPrefab::Fx_ExplosiveEnemy_Yellow, at + vec3(0.0f, 2.0f, 0.0f));
    floatingText(self + vec3(0.0f, 2.0f, 0.0f), "+50");
  } else {
    ShowPooledFx(EnumPrefab::Fx_ExplosiveEnemy, at);
    floatingText(self + vec3(0.0f, 1.0f, 0.0f), "+10");
  }
  // A boss is worth the same gold as any other target, whatever its text says.
  if (GameManager::instance) GameManager::instance->Update_Gold(10);
  toPool();
  if (health) {
    health->DegHp(1);
    ShowPooledFx(EnumPrefab::Fx_Gold, self + vec3(0.0f, 1.0f, 0.0f));
  } else {
    engine::Destroy(&target);
  }
}

void BulletPlayer::toPool() {
  StopAllCoroutines();
  // A nose-down turn still in progress would otherwise go on turning the arrow after its return.
  engine::Tweens::Kill(transform());
  if (rig) rig->SetVelocity(vec3(0.0f));
  if (PoolingSystem::instance) PoolingSystem::instance->RemoveObject(gameObject());
}

}  // namespace game
