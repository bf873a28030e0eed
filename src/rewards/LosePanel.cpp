/*
 * Counts down beside a revive offer and shows the restart control when the count ends. OnEnable
 * clears old pulses and starts the count, while the appearance clip separately calls EndShow to
 * start the pulses. Revive takes effect only through ReviveDone, once the video has paid; Restart
 * hides the panel and starts the game again through GameManager.
 */
#include "rewards/LosePanel.h"

#include <string>

#include "core/GameManager.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/scene/Template.h"
#include "engine/time/Tween.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIHandlers.h"
#include "rewards/RewardRegistry.h"
#include "runner/InputMove.h"
#include "services/FirebaseManager.h"
#include "services/RewardedVideo.h"
#include "services/SoundController.h"

namespace game {

namespace {

constexpr float kPulseScale = 1.03f;
constexpr float kPulseTime = 1.0f;

void stopPulse(const engine::Ref<engine::Transform>& control) {
  if (!control) return;
  engine::Tweens::Kill(*control);
  // A pulse cut short would leave the control a little large for the next showing.
  control->SetLocalScale(engine::vec3(1.0f));
}

void startPulse(const engine::Ref<engine::Transform>& control) {
  if (!control) return;
  // Grows for one second and shrinks for one, without end, until stopPulse kills it.
  engine::Tweens::Scale(*control, engine::vec3(kPulseScale), kPulseTime)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace

void LosePanel::ReadFields(engine::FieldReader& f) {
  f.ReadRef("BtnRevive", BtnRevive);
  f.ReadRef("BtnSkip", BtnSkip);
  f.ReadRef("cooldownTxt", cooldownTxt);
  f.ReadRef("resetBtn", resetBtn);
  f.Read("time", time);
}

void LosePanel::Awake() {
  // Ties the clip's event name to the method, so the string must match the one in the clip.
  engine::RegisterAnimationEvent(*this, "EndShow", [this] { EndShow(); });
}

void LosePanel::OnEnable() {
  SoundController::Play(&SoundController::UI_Failed);
  // Pulses from an earlier showing are still alive here. Left running, they would be doubled when
  // EndShow starts new ones.
  stopPulse(BtnRevive);
  stopPulse(BtnSkip);
  StartCoroutine(IE_Countdown());
}

engine::Routine LosePanel::IE_Countdown() {
  if (resetBtn) resetBtn->SetActive(false);
  if (cooldownTxt) cooldownTxt->SetText("");
  // Zero gets its second too: a start of 5 shows 5, 4, 3, 2, 1, 0 and frees the restart control
  // after six seconds. A negative time frees it at once.
  for (int t = time; t >= 0; --t) {
    if (cooldownTxt) cooldownTxt->SetText(std::to_string(t));
    co_await engine::Yielders::Get(1.0f);
  }
  if (resetBtn) resetBtn->SetActive(true);
}

void LosePanel::EndShow() {
  startPulse(BtnRevive);
  startPulse(BtnSkip);
}

void LosePanel::Revive() {
  // The video may outlive the scene; the reward then finds no panel.
  Show_Reward_Ads([self = engine::Ref<LosePanel>(this)] { if (self) self->ReviveDone(); }, "revive");
}

void LosePanel::ReviveDone() {
  if (FirebaseManager::Instance) FirebaseManager::Instance->Event_Ads_Reward_Complete("revive");
  if (InputMove::instance) InputMove::instance->RevivePlayer();
  gameObject()->SetActive(false);
}

void LosePanel::Restart() {
  SoundController::Play(&SoundController::UI_Click);
  gameObject()->SetActive(false);
  if (GameManager::instance) GameManager::instance->Show_Game_Start(true, false, 0, "");
}

void RegisterLosePanel() {
  engine::ComponentRegistry::Register<LosePanel>("LosePanel");
  engine::UIHandlers::Register<LosePanel>("Revive", &LosePanel::Revive);
  engine::UIHandlers::Register<LosePanel>("Restart", &LosePanel::Restart);
}

}  // namespace game
