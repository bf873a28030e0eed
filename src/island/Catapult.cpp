/*
 * Runs one throw from the choice of a target to the report back to the screen. Attack stores the
 * target and starts the clip, the clip's events call back into Event_Attack and Event_AttackEnd,
 * and Event_Attack starts the IE_Throw routine that does the flight, the hit and the payment.
 * isShoot is true from Attack until the gold is paid, and EnemyIsland reads it to hold back the
 * other markers.
 */
#include "island/Catapult.h"

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/RecordRanges.h"
#include "core/ShowHide.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "island/UI_Build.h"
#include "level/PoolingSystem.h"
#include "obstacles/Feedback.h"
#include "services/FirebaseManager.h"
#include "services/SoundController.h"

namespace game {

namespace {
constexpr const char* kGoldSource = "island_catapult";
constexpr float kExplosionSeconds = 2.0f;

// The quadratic Bezier point at t (clamped to 1) from s through control c to e.
engine::vec3 ArcPoint(engine::vec3 s, engine::vec3 c, engine::vec3 e, float t) {
  // The last frame of a flight usually overshoots, say t = 1.01; the clamp makes it land on e.
  t = std::min(t, 1.0f);
  return glm::mix(glm::mix(s, c, t), glm::mix(c, e, t), t);
}
}  // namespace

void Catapult::ReadFields(engine::FieldReader& f) {
  f.ReadRef("anim", anim);
  f.ReadRef("transTnt", transTnt);
  f.ReadRef("transAtk", transAtk);
}

void Catapult::Awake() {
  // The names must match the events in the clip, since they are what ties the clip to these
  // methods.
  engine::RegisterAnimationEvent(*this, "Event_Attack", [this] { Event_Attack(); });
  engine::RegisterAnimationEvent(*this, "Event_AttackEnd", [this] { Event_AttackEnd(); });
}

void Catapult::OnDisable() {
  // A raid left mid-throw starts the next one with the TNT back in the cup.
  isShoot = false;
  if (transTnt) transTnt->gameObject()->SetActive(false);
  if (transAtk) transAtk->gameObject()->SetActive(true);
}

void Catapult::Attack(engine::Transform* _transTarget) {
  isShoot = true;
  transtarget = _transTarget;
  if (anim) anim->Play("Attack");
}

void Catapult::Event_Attack() {
  SoundController::Play(&SoundController::Player_Building);
  if (!transAtk) return;
  transAtk->gameObject()->SetActive(false);
  // The routine takes the start and the target by value, so a later change of transtarget does not
  // redirect a throw in flight.
  StartCoroutine(IE_Throw(transAtk->position(), transtarget));
}

void Catapult::Event_AttackEnd() {
  if (transAtk) transAtk->gameObject()->SetActive(true);
}

engine::Routine Catapult::IE_Throw(engine::vec3 start, engine::Ref<engine::Transform> target) {
  if (!target || !transTnt) co_return;
  transTnt->gameObject()->SetActive(true);
  const engine::vec3 end = target->position() + engine::vec3(0.0f, kAimAbove, 0.0f);
  // The control point sits kArcHeight above the midpoint, but the curve reaches only half of that:
  // at t = 0.5 the TNT is 7 units above the straight line, not 14.
  const engine::vec3 control = start + (end - start) * 0.5f + engine::vec3(0.0f, kArcHeight, 0.0f);
  transTnt->SetPosition(start);
  for (float t = 0.0f;;) {
    t += engine::Time::deltaTime / kFlightSeconds;
    // References are tested again after each wait, because their objects may be destroyed
    // meanwhile; end was computed before the flight, so the arc and the explosion do not depend on
    // the target still existing.
    if (transTnt) transTnt->SetPosition(ArcPoint(start, control, end, t));
    if (t >= 1.0f) break;
    co_await engine::NextFrame{};
  }

  Vibrate();
  if (target) target->gameObject()->SetActive(false);
  if (transTnt) transTnt->gameObject()->SetActive(false);
  SoundController::Play(&SoundController::Player_TNTExplosion);
  ShowPooledFx(EnumPrefab::Fx_Explosive_Island, end, kExplosionSeconds);
  if (PoolingSystem* pool = PoolingSystem::instance.get()) pool->Spawn_FX_GoldEarn(true);
  co_await engine::Yielders::Get(kAfterImpact);

  if (DataManager* data = DataManager::Instance.get()) data->playerData.gold = SaturatingAdd(data->playerData.gold, kGoldPerHit);
  if (FirebaseManager* analytics = FirebaseManager::Instance.get()) analytics->Event_Gold_Earn(kGoldSource, kGoldPerHit);
  if (GameManager* flow = GameManager::instance.get()) flow->Show_Gold_Update();
  SoundController::Play(&SoundController::Player_GoldCollect);
  // Cleared before the last pause: the gold is in, and only the screen's Attack_End is still to
  // come, about 2.5 s after the launch.
  isShoot = false;
  co_await engine::Yielders::Get(kAfterPay);

  if (UI_Build* screen = UI_Build::Instance.get()) screen->Attack_End();
}

}  // namespace game
