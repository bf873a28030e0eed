/*
 * Opens a gate when its button is hit, either at once or as a timed cinematic. Hit chooses between
 * the two, and both go through pressButton and openGate. OnEnable puts the button, the hit box and
 * the leaves back to their closed state for the next use.
 */
#include "obstacles/Puzzle_Gate.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Template.h"
#include "obstacles/Feedback.h"
#include "services/SoundController.h"
#include "runner/CameraManager.h"
#include "runner/InputMove.h"

namespace game {

void Puzzle_Gate::ReadFields(engine::FieldReader& f) {
  f.ReadRef("animTNT", animTNT);
  f.ReadRef("transTnt", transTnt);
  f.ReadRef("hitBox", hitBox);
  f.ReadRef("gateL", gateL);
  f.ReadRef("gateR", gateR);
}

// A gate taken from the pool stands closed again, ready to be set off once more.
void Puzzle_Gate::OnEnable() {
  if (hitBox) hitBox->SetEnabled(true);
  if (transTnt) {
    engine::vec3 p = transTnt->localPosition();
    // Only the height is reset, to a fixed value; x and z stay as placed. Without this each reuse
    // would start 0.1 lower.
    transTnt->SetLocalPosition({p.x, kButtonHeight, p.z});
  }
  isHit = false;
  for (engine::Transform* leaf : {gateL.get(), gateR.get()})
    if (leaf) leaf->SetLocalRotation(engine::quat(1, 0, 0, 0));
}

void Puzzle_Gate::Hit(std::function<void()> _action, bool _isVideo) {
  // Switched off first so that one gate is not set off twice; OnEnable switches it on again.
  if (hitBox) hitBox->SetEnabled(false);
  // On this path `_action` is not called and `isHit` stays false, as the runner is not held up.
  if (!_isVideo) {
    pressButton();
    openGate();
    return;
  }
  if (CameraManager* camera = CameraManager::instance.get()) camera->VideoRecord_ON();
  if (InputMove* runner = InputMove::instance.get()) runner->isEye = false;
  action = std::move(_action);
  isHit = true;
  Vibrate();
  StartCoroutine(IE_Showcase());
}

// Counted from the start, the button goes down at 1.5 s, the gate opens at 1.7 s, the camera
// leaves its video mode at 3.2 s and the runner gets Puzzle_End at 5.2 s.
engine::Routine Puzzle_Gate::IE_Showcase() {
  if (action) action();
  co_await engine::Yielders::Get(1.5f);
  SoundController::Play(&SoundController::Player_ButtonKick);
  pressButton();
  co_await engine::Yielders::Get(0.2f);
  openGate();
  co_await engine::Yielders::Get(1.5f);
  if (CameraManager* camera = CameraManager::instance.get()) camera->VideoRecord_OFF();
  co_await engine::Yielders::Get(2.0f);
  if (InputMove* runner = InputMove::instance.get()) runner->Puzzle_End();
}

void Puzzle_Gate::pressButton() {
  if (transTnt) transTnt->SetPosition(transTnt->position() - engine::vec3(0, kButtonPress, 0));
}

void Puzzle_Gate::openGate() {
  if (animTNT) animTNT->Play("Open");
  SoundController::Play(&SoundController::Player_GateOpen);
}

}  // namespace game
