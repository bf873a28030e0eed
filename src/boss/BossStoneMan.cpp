/*
 * Runs the giant's fight as a chain of calls from triggers, animation events and the attack
 * screen. Action_Start resets everything and leaps the giant in while the runner is held; the
 * events then throw boulders and hop it between lanes, and the third hop releases the runner.
 * FixedUpdate moves the boulders once the opening leap has cleared isDead. Action_End stuns the
 * giant and opens the attack screen, whose callback Action_BeAttack plays the death, and Anim_Die
 * gives camera and runner back. countAtk picks the lane within a fight, phaseValue the throwing
 * pattern.
 */
#include "boss/BossStoneMan.h"

#include "boss/ScreenAttackBoss.h"
#include "core/GameManager.h"
#include "core/UIManager.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "level/PoolingSystem.h"
#include "level/PrefabRegister.h"
#include "obstacles/Feedback.h"
#include "runner/CameraManager.h"
#include "runner/InputMove.h"
#include "services/SoundController.h"

namespace game {

using engine::vec3;

namespace {

void music(float volume) {
  if (SoundController* sound = SoundController::Instance.get())
    sound->PlayBackgroundSound(sound->InGameBg.Clip, volume, true);
}

void banner(const std::string& text, bool shown) {
  if (UIManager* ui = UIManager::Ins.get()) ui->Show_TextOnScene(text, shown);
}

// Null is ignored, so callers can pass Refs whose object has gone. Without a pool the object is
// destroyed.
void toPool(engine::GameObject* object) {
  if (!object) return;
  if (PoolingSystem* pool = PoolingSystem::instance.get()) pool->RemoveObject(object);
  else engine::Destroy(object);
}

// Stopped or released: the runner stands while isEndGame is set.
void holdRunner(bool held) {
  if (InputMove* runner = InputMove::instance.get()) runner->isEndGame = held;
}

}  // namespace

void BossStoneMan::ReadFields(engine::FieldReader& f) {
  f.ReadRef("anim", anim);
  f.ReadRef("transBullet", transBullet);
  f.ReadTemplateName("objBullet", objBullet);
  f.Read("speedBullet", speedBullet);
  f.Read("isMagma", isMagma);
  f.Read("strMagma", strMagma);
  f.Read("strStone", strStone);
  f.ReadRef("cameraFocus", cameraFocus);
}

void BossStoneMan::Awake() {
  if (anim) trans = &anim->gameObject()->transform();
}

// Phase 0 throws a single boulder and leaves x untouched. Phases 1 and 2 use rows 0 and 1 of the
// table, so phase 2 with count 1 reads kLaneSecond[1][1].
bool BossStoneMan::SecondLane(int phase, int count, float& x) {
  if (phase < 1 || phase > 2) return false;
  x = kLaneSecond[phase - 1][count];
  return true;
}

// A pooled arena comes back for the next level (or a restart): nothing of the last fight stays on the
// track, and the giant waits out of sight at its authored place until the runner reaches the arena.
void BossStoneMan::OnEnable() {
  clearField();
  if (!trans) return;
  // Taken once, on the first enable; later the giant stands wherever the last fight left it.
  if (!homeKnown_) {
    homeLocal_ = trans->localPosition();
    homeKnown_ = true;
  }
  trans->SetLocalPosition(homeLocal_);
  if (trans->gameObject()->activeSelf()) trans->gameObject()->SetActive(false);
  isDead = true;
}

void BossStoneMan::OnDisable() { clearField(); }

void BossStoneMan::clearField() {
  for (auto& b : bullets) toPool(b.get());
  for (auto& m : magmas) toPool(m.get());
  bullets.clear();
  magmas.clear();
}

void BossStoneMan::followGiant(bool giant) {
  CameraManager* camera = CameraManager::instance.get();
  if (!camera) return;
  InputMove* runner = InputMove::instance.get();
  // The camera follows whatever player points to. Without a runner the target stays unchanged.
  if (giant) camera->player = cameraFocus ? cameraFocus : trans;
  else if (runner) camera->player = runner->trans;
}

void BossStoneMan::shake() {
  if (CameraManager* camera = CameraManager::instance.get()) {
    camera->duration = kShakeSeconds;
    camera->isShake = true;
  }
}

void BossStoneMan::Action_Start() {
  if (!trans) return;
  // A revived runner comes through the arena's entry again: the fight starts over, without the leaps,
  // boulders and animation of the one it left.
  StopAllCoroutines();
  clearField();
  if (trans->gameObject()->activeSelf()) trans->gameObject()->SetActive(false);
  countAtk = 0;
  isDead = true;
  isVideo = false;
  isShake = true;
  music(0.2f);
  trans->gameObject()->SetActive(true);
  // The giant's present place is where it will land, so it is read before the giant is moved 5 up
  // and 9 back along z for the leap.
  vec3 p = trans->position();
  followGiant(true);
  holdRunner(true);
  vec3 from = p + vec3(0.0f, 5.0f, 9.0f);
  trans->SetPosition(from);
  StartCoroutine(IE_Leap(from, p, true));
}

// Moves along a quadratic Bezier curve whose control point is the midpoint raised by 1. A level
// hop therefore peaks 0.5 above the ground; the opening leap, from 5 up, is still 3 up halfway.
engine::Routine BossStoneMan::IE_Leap(vec3 start, vec3 end, bool opening) {
  if (opening) {
    co_await engine::Yielders::Get(kOpeningWait);
    if (anim) anim->Play("Welcome");
    banner(isMagma ? strMagma : strStone, true);
  }
  if (!isVideo) SoundController::Play(&SoundController::Boss_Jump);
  vec3 control = start + (end - start) / 2.0f + vec3(0.0f, 1.0f, 0.0f);
  co_await engine::Yielders::Get(kLeapWait);
  float t = 0.0f;
  while (true) {
    co_await engine::EndOfFrame{};
    t += engine::Time::deltaTime;
    // Clamped so that the last step lands exactly on end even when t overshoots; the loop is left
    // only after that step.
    float u = std::min(t / kLeapSeconds, 1.0f);
    if (trans) trans->SetPosition(glm::mix(glm::mix(start, control, u), glm::mix(control, end, u), u));
    if (t >= kLeapSeconds) break;
  }
  // Only the opening leap starts the fight; later hops leave the flag alone.
  if (opening) isDead = false;
}

// Takes height and depth from transBullet but x from the lane. The boulder must go into bullets,
// as FixedUpdate moves only what is listed there.
void BossStoneMan::throwBoulder(float x) {
  PoolingSystem* pool = PoolingSystem::instance.get();
  if (!pool || !transBullet || objBullet.empty()) return;
  vec3 from = transBullet->position();
  if (engine::GameObject* boulder = pool->Spawn_Object(objBullet, vec3(x, from.y - 1.0f, from.z), engine::quat(1, 0, 0, 0)))
    bullets.emplace_back(boulder);
}

// Reads countAtk without advancing it; Anim_Jump does that, so a throw and the hop after it share
// one index.
void BossStoneMan::Anim_Attack() {
  throwBoulder(FirstLane(countAtk));
  if (!isVideo) SoundController::Play(&SoundController::Boss_Atk);
  float second = 0.0f;
  if (SecondLane(phaseValue, countAtk, second)) throwBoulder(second);
}

void BossStoneMan::Anim_Jump() {
  if (!trans) return;
  if (anim) anim->Play("Jump");
  vec3 target = trans->position();
  target.x = kHopX[countAtk];
  // Hops with countAtk 0 and 1 belong to the show. The third ends it: the banner goes, camera and
  // runner are released and the music returns to full volume. isVideo lets this happen once a
  // fight.
  if (countAtk == 2 && !isVideo) {
    banner("", false);
    isVideo = true;
    isShake = false;
    followGiant(false);
    holdRunner(false);
    music(1.0f);
  }
  StartCoroutine(IE_Leap(trans->position(), target, false));
  countAtk = (countAtk + 1) % 3;
}

void BossStoneMan::ShakeCam() {
  // Landings shake the camera only until the third hop, and again once the giant is beaten.
  if (!isShake) return;
  shake();
  SoundController::Play(&SoundController::Boss_Stone);
  Vibrate();
}

void BossStoneMan::Anim_Gru() {
  SoundController::Play(&SoundController::Boss_Gru);
  shake();
  Vibrate();
}

void BossStoneMan::FixedUpdate() {
  if (isDead) return;
  InputMove* runner = InputMove::instance.get();
  if (!runner || !runner->trans) return;
  float runnerZ = runner->trans->position().z;
  for (size_t i = 0; i < bullets.size(); ++i) {
    engine::GameObject* boulder = bullets[i].get();
    if (!boulder || !boulder->activeInHierarchy()) {
      // Taken back by the pool with a level clear: no longer ours to move.
      bullets.erase(bullets.begin() + static_cast<std::ptrdiff_t>(i));
      // The erase has shifted the list, so the step ends here; boulders further on move again at
      // the next step.
      return;
    }
    engine::Transform& t = boulder->transform();
    // The speed is a distance per fixed step, not per second, so another step rate would change
    // how fast boulders roll.
    vec3 p = t.position() + vec3(0.0f, 0.0f, -speedBullet);
    t.SetPosition(p);
    // A magma boulder bursts ahead of the runner and leaves a lava pit on its lane; a stone one
    // rolls on until it is behind the runner.
    if (isMagma && p.z < runnerZ + kMagmaAhead) {
      bullets.erase(bullets.begin() + static_cast<std::ptrdiff_t>(i));
      // p is a copy, so the effect and the pit still get the right place after the boulder has
      // gone back.
      toPool(boulder);
      ShowPooledFx(EnumPrefab::Fx_ExplosiveEnemy, p, 2.0f);
      PoolingSystem* pool = PoolingSystem::instance.get();
      const std::string* lava = PrefabRegister::Ins ? PrefabRegister::Ins->GetPrefab("Lava") : nullptr;
      if (pool && lava)
        if (engine::GameObject* pit = pool->Spawn_Object(*lava, vec3(p.x, kMagmaHeight, p.z), engine::quat(1, 0, 0, 0)))
          magmas.emplace_back(pit);
      return;
    }
    if (p.z < runnerZ - kPassedBehind) {
      bullets.erase(bullets.begin() + static_cast<std::ptrdiff_t>(i));
      toPool(boulder);
      return;
    }
  }
}

// Boulders and pits go first, so none is left on the track during the attack.
void BossStoneMan::Action_End() {
  clearField();
  InputMove* runner = InputMove::instance.get();
  if (runner && trans) runner->Character_Boss_Start(trans.get());
  if (trans) {
    vec3 p = trans->position();
    // Brings the giant from the lane of its last hop to the middle, keeping height and depth.
    trans->SetPosition(vec3(-0.1f, p.y, p.z));
  }
  if (anim) anim->Play("Stun");
  SoundController::Play(&SoundController::Boss_Stun);
  if (GameManager* flow = GameManager::instance.get())
    flow->Screen_AttackBoss([self = engine::Ref<BossStoneMan>(this)] {
      if (self) self->Action_BeAttack();
    });
  banner("", true);
}

void BossStoneMan::Action_BeAttack() {
  engine::Time::timeScale = 1.0f;
  isShake = true;
  followGiant(true);
  if (anim) anim->Play("Die");
  // Cycles 0, 1, 2, 0. Action_Start does not reset it, so the next fight gets the next pattern and
  // a fight restarted before the giant is beaten keeps its own.
  phaseValue = (phaseValue + 1) % 3;
}

void BossStoneMan::Anim_Die() {
  followGiant(false);
  holdRunner(false);
  // Out of the throw's pose and back into the run it left off.
  if (InputMove* runner = InputMove::instance.get()) runner->Character_Run();
  banner("", false);
}

}  // namespace game
