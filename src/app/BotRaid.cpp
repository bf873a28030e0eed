#include "app/BotRaid.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/UISystem.h"
#include "island/BubbleChat.h"
#include "island/Catapult.h"
#include "island/EnemyIsland.h"
#include "island/UI_Build.h"

namespace app {

namespace {
constexpr const char* kRaid = "UI_Build.Button_Build_Attack";
constexpr const char* kMoreThrows = "UI_Build.Button_Ads_Attack";
constexpr double kAnswerSeconds = 0.5;
constexpr double kGiveUpSeconds = 5.0;  // nothing to tap for this long: leave

bool shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); }

bool press(const char* control) {
  return engine::EventSystem::LookAtControl(control).pressed && engine::EventSystem::PressControl(control);
}

// A finger's tap on a bubble, when a tap where it shows would reach it.
bool tapBubble(game::BubbleChat& bubble) {
  engine::Camera* camera = engine::Camera::main();
  engine::UISystem* ui = engine::Engine::Get().GetSystem<engine::UISystem>();
  if (!camera || !ui || !bubble.isShown()) return false;
  engine::vec3 at = camera->WorldToScreenPoint(bubble.objBubble->transform().position());
  engine::vec2 pixels(at.x, at.y);
  if (at.z <= 0.0f || ui->PressReceiverAt(pixels) != bubble.gameObject()) return false;
  engine::Input::QueuePointer(true, pixels);
  engine::Input::QueuePointer(false, pixels);
  return true;
}
}  // namespace

bool BotRaid::Act() {
  game::UI_Build* screen = game::UI_Build::Instance.get();
  if (!screen || !shown(screen->ui_build)) {
    raidedThisVisit_ = false;
    return false;
  }
  const double now = engine::Time::unscaledTime;
  if (now < waitUntil_) return true;
  const double stuckSince = std::exchange(stuckSince_, -1.0);
  game::EnemyIsland* rival = screen->enemyIsland ? screen->enemyIsland->GetComponent<game::EnemyIsland>() : nullptr;
  if (!rival || !rival->gameObject()->activeInHierarchy()) {
    if (raidedThisVisit_ || !press(kRaid)) return false;
    raidedThisVisit_ = true;
    waitUntil_ = now + kAnswerSeconds;
    return true;
  }
  if (shown(rival->AttackContinue)) return false;  // all down: time to go
  if (shown(rival->AttackEnd)) {
    if (!press(kMoreThrows)) return false;  // no video: the raid ends here
    waitUntil_ = now + kAnswerSeconds;
    return true;
  }
  game::Catapult* thrower = screen->catapult ? screen->catapult->GetComponent<game::Catapult>() : nullptr;
  if (thrower && thrower->isShoot) return true;
  for (auto& bubble : rival->bubbleAtk)
    if (bubble && !bubble->isDead && tapBubble(*bubble)) {
      waitUntil_ = now + kAnswerSeconds;
      return true;
    }
  // Between a throw's gold and the screen's answer, or a bubble out of reach: wait, for a while.
  stuckSince_ = stuckSince < 0.0 ? now : stuckSince;
  return now - stuckSince_ < kGiveUpSeconds;
}

}  // namespace app
