/*
 * Plays a chest's opening: a coroutine knocks at a fixed pace, then starts the open animation and
 * sound and runs the caller's action.
 */
#include "rewards/Chest.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Template.h"
#include "obstacles/Feedback.h"
#include "rewards/RewardRegistry.h"
#include "runner/CameraManager.h"
#include "services/SoundController.h"

namespace game {

void Chest::ReadFields(engine::FieldReader& f) { f.ReadRef("anim", anim); }

void Chest::OnEnable() { autoBuild = false; }

void Chest::AutoBuilder(std::function<void()> _action) {
  // Until OnEnable clears the flag, further calls are ignored and their action is never run.
  if (autoBuild) return;
  StartCoroutine(IE_Knock(std::move(_action)));
  autoBuild = true;
  if (CameraManager* camera = CameraManager::instance.get()) camera->Show_EndGame();
}

engine::Routine Chest::IE_Knock(std::function<void()> _action) {
  for (int i = 0; i < kKnocks; ++i) {
    VibrateLight();
    SoundController::Play(&SoundController::Player_Building);
    // The wait follows the last knock too, so 5 knocks of 0.4 s open the chest after about 2 s.
    co_await engine::Yielders::Get(kKnockTime);
  }
  if (anim) anim->Play("Open");
  SoundController::Play(&SoundController::Fx_BigGoldChest);
  if (_action) _action();
}

void RegisterEndChest() {
  engine::ComponentRegistry::Register<Chest>("Chest");
}

}  // namespace game
