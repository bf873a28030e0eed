/*
 * Plays the island by queued pointer taps, at most one per call. A call first looks for a visible
 * gold bubble over an active animal, then makes one random choice among the structures on offer,
 * and otherwise waits while an animal walks. The opening time and the choice flag carry over
 * between calls and are reset once the islands are hidden.
 */
#include "app/BotIsland.h"

#include "engine/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "island/AnimalMove.h"
#include "island/IslandItem.h"
#include "island/MyIsland.h"
#include "island/UI_Build.h"

namespace app {

// Only what a finger would reach there: a bubble or a button behind another control is left alone.
bool BotIsland::tapIfReached(engine::vec2 pixels, const engine::GameObject* target) {
  auto* ui = engine::Engine::Get().GetSystem<engine::UISystem>();
  // The UI must name this very object as the receiver of a press there; with no UI system nothing
  // is tapped.
  if (!ui || ui->PressReceiverAt(pixels) != target) return false;
  engine::Input::QueuePointer(true, pixels);
  engine::Input::QueuePointer(false, pixels);
  return true;
}

bool BotIsland::Act(double now) {
  game::UI_Build* screen = game::UI_Build::Instance.get();
  game::MyIsland* islands = screen ? screen->myIsland.get() : nullptr;
  if (!islands || !islands->gameObject()->activeInHierarchy()) {
    openedAt_ = -1.0;
    picked_ = false;
    return false;
  }
  // Set on the first call that finds the islands open, so the linger time counts from then and not
  // from the start of a walk.
  if (openedAt_ < 0.0) openedAt_ = now;

  bool walking = false;
  if (engine::Camera* camera = engine::Camera::main())
    for (auto& [index, item] : islands->dicIsland) {
      game::AnimalMove* walker = item ? item->animalMove.get() : nullptr;
      if (!walker || !walker->gameObject()->activeInHierarchy()) continue;
      walking = walking || walker->isMove;
      engine::GameObject* bubble = walker->bubbleGold.get();
      if (bubble && bubble->activeInHierarchy() &&
          tapIfReached(engine::vec2(camera->WorldToScreenPoint(bubble->transform().position())), bubble))
        return true;
    }

  const bool choosing = islands->buildStart && islands->buildStart->activeInHierarchy();
  if (!choosing) picked_ = false;
  if (choosing && !picked_ && !islands->animals.empty()) {
    // Marked before the tap is tried, so one draw is made per showing of the choice even when the
    // tap does not land. Hiding buildStart arms it again.
    picked_ = true;
    const int choice = engine::Random::Range(0, static_cast<int>(islands->animals.size()));
    if (choice < static_cast<int>(islands->btnAnimal.size()) && islands->btnAnimal[choice] &&
        tapIfReached(islands->btnAnimal[choice]->screenRect().center(), islands->btnAnimal[choice]->gameObject()))
      return true;
  }
  // While a structure goes up, the controls wait anyway; after it, a walking animal may bring a bubble.
  return walking && !choosing && now - openedAt_ < linger_;
}

}  // namespace app
