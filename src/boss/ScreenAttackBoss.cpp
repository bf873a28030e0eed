/*
 * Turns touches into a charge that runs from empty to full. Show takes the bomb from the runner
 * and resets the charge, Update drains and refills it, and a full charge passes the stored action
 * on to the runner.
 */
#include "boss/ScreenAttackBoss.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "obstacles/Feedback.h"
#include "runner/InputMove.h"
#include "services/SoundController.h"

namespace game {

void ScreenAttackBoss::ReadFields(engine::FieldReader& f) {
  f.ReadRef("imgFill", imgFill);
  f.Read("timeRemove", timeRemove);
}

void ScreenAttackBoss::Show(std::function<void()> _action) {
  InputMove* runner = InputMove::instance.get();
  engine::GameObject* held = runner ? runner->objTnt.get() : nullptr;
  // The bomb's own proportions are its full charge; a bomb met again keeps the ones first seen.
  if (held && held != bullet.get()) bulletScale_ = held->transform().localScale();
  bullet = held;
  fillAmount = 0.0f;
  // At charge 0 this scales the bomb to nothing, so its own scale has to be read above first.
  showFill();
  action = std::move(_action);
  isAttack = false;
  gameObject()->SetActive(true);
}

void ScreenAttackBoss::Update() {
  fillAmount = std::max(0.0f, fillAmount - kDrainPerFrame);
  if (engine::Input::GetMouseButtonDown(0) && !isAttack) {
    SoundController::Play(&SoundController::Player_Building);
    VibrateLight();
    // Touches ten frames apart gain 0.05 and lose 0.01 in between, so the 25th fills the charge.
    fillAmount += kPerTouch;
    if (fillAmount >= 1.0f) {
      isAttack = true;
      gameObject()->SetActive(false);
      if (InputMove* runner = InputMove::instance.get()) runner->Character_Boss_End(action);
    }
  }
  showFill();
}

void ScreenAttackBoss::showFill() {
  if (imgFill) imgFill->fillAmount = std::min(fillAmount, 1.0f);
  if (bullet) bullet->transform().SetLocalScale(bulletScale_ * fillAmount);
}

}  // namespace game
