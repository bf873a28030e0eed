#include "rewards/ChestController.h"

#include "core/DataManager.h"
#include "core/UIManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/UIHandlers.h"
#include "rewards/ChestAnim.h"
#include "rewards/RewardRegistry.h"
#include "services/SoundController.h"

namespace game {

namespace {
constexpr int kRoomKeys = 3;
}

void ChestController::Open(bool) {
  // Entering the room always holds exactly three keys.
  if (DataManager::Instance) DataManager::Instance->playerData.key = kRoomKeys;
  gameObject()->SetActive(true);
}

void ChestController::Cancel() {
  SoundController::Play(&SoundController::UI_Click);
  // Until the room has its chests, leaving spends the three keys they would have taken.
  if (DataManager::Instance) DataManager::Instance->playerData.key = 0;
  if (UIManager::Ins) UIManager::Ins->ResetGame();
}

void RegisterChestRoom() {
  engine::ComponentRegistry::Register<ChestAnim>("ChestAnim");
  engine::ComponentRegistry::Register<ChestController>("ChestController");
  engine::UIHandlers::Register<ChestController>("Cancel", &ChestController::Cancel);
}

}  // namespace game
