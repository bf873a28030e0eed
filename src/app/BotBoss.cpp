/*
 * Taps the middle of the boss tapping screen by queuing a press and a release together.
 */
#include "app/BotBoss.h"

#include "boss/ScreenAttackBoss.h"
#include "core/GameManager.h"
#include "engine/input/Input.h"

namespace app {

namespace {
constexpr int64_t kFramesPerTap = 5;  // twelve taps a second
}

bool HammerBossScreen(int64_t frame) {
  game::GameManager* gm = game::GameManager::instance.get();
  game::ScreenAttackBoss* screen = gm ? gm->screenAtkBoss.get() : nullptr;
  if (!screen || !screen->gameObject()->activeInHierarchy()) return false;
  if (frame % kFramesPerTap == 0) {
    engine::vec2 p = engine::Screen::ViewportToPixels(engine::vec2(0.5f, 0.5f));
    engine::Input::QueuePointer(true, p);
    engine::Input::QueuePointer(false, p);
  }
  // Also true on the frames between taps, so it tells that the screen is up, not that a tap was
  // made.
  return true;
}

}  // namespace app
