/*
 * Runs the charge's sequence from button press to explosion. Hit starts IE_Hit, which presses the
 * button and plays the fuse clip; the clip's end event then calls Event_End, which starts
 * IE_Explode. The explosion therefore depends on the clip raising that event, not on a timer in
 * IE_Hit.
 */
#include "obstacles/Puzzle_Tnt.h"

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Template.h"
#include "engine/store/Store.h"
#include "obstacles/Feedback.h"
#include "services/SoundController.h"
#include "runner/CameraManager.h"
#include "runner/InputMove.h"

namespace game {

namespace {
constexpr float kButtonPress = 0.1f;
}

void Puzzle_Tnt::ReadFields(engine::FieldReader& f) {
  f.ReadRef("animTNT", animTNT);
  f.ReadRef("objTnt", objTnt);
  f.ReadRef("transTnt", transTnt);
}

void Puzzle_Tnt::Awake() {
  // Must be read before OnEnable first restores it, or the button would be sent to the zero
  // position.
  if (transTnt) buttonRest_ = transTnt->localPosition();
  // The fuse clip plays on the charge's own object; its end event comes back here.
  if (animTNT) engine::AnimationEvents::Of(*animTNT->gameObject()).Add("Event_End", [this] { Event_End(); }, this);
}

// A charge taken from the pool is whole again, its button up.
void Puzzle_Tnt::OnEnable() {
  isHit = false;
  if (objTnt) objTnt->SetActive(true);
  if (transTnt) transTnt->SetLocalPosition(buttonRest_);
}

// `_isVideo` is not looked at: every hit plays the cinematic.
void Puzzle_Tnt::Hit(std::function<void()> _action, bool _isVideo) {
  if (CameraManager* camera = CameraManager::instance.get()) camera->VideoRecord_ON();
  if (InputMove* runner = InputMove::instance.get()) runner->isEye = true;
  action = std::move(_action);
  isHit = true;
  Vibrate();
  StartCoroutine(IE_Hit());
}

// Counted from the start, the button goes down at 1.5 s, the fuse clip starts at 1.7 s and the
// button comes up again at 1.9 s.
engine::Routine Puzzle_Tnt::IE_Hit() {
  if (action) action();
  co_await engine::Yielders::Get(1.5f);
  SoundController::Play(&SoundController::Player_ButtonKick);
  if (transTnt) transTnt->SetPosition(transTnt->position() - engine::vec3(0, kButtonPress, 0));
  co_await engine::Yielders::Get(0.2f);
  if (animTNT) animTNT->Play("Fuse");
  co_await engine::Yielders::Get(0.2f);
  if (transTnt) transTnt->SetPosition(transTnt->position() + engine::vec3(0, kButtonPress, 0));
}

void Puzzle_Tnt::Event_End() { StartCoroutine(IE_Explode()); }

engine::Routine Puzzle_Tnt::IE_Explode() {
  co_await engine::Yielders::Get(1.5f);
  // Falls back to the puzzle's own position when no charge object is set, so the effect still has
  // a place to appear.
  engine::vec3 at = objTnt ? objTnt->transform().position() : transform().position();
  if (objTnt) objTnt->SetActive(false);
  Vibrate();
  SoundController::Play(&SoundController::Player_TNTExplosion);
  ShowPooledFx(EnumPrefab::Fx_Tnt, at);
  if (InputMove* runner = InputMove::instance.get()) runner->Character_Die();
  // Forgetting the meeting makes the next try a first meeting, with its cinematic, again.
  engine::Store::DeleteKey(gameObject()->name());
  engine::Store::Flush();
}

}  // namespace game
