#include "rewards/ClaimOutfitPanel.h"

#include "core/UIManager.h"
#include "services/SoundController.h"

namespace game {

void ClaimOutfitPanel::Close() {
  SoundController::Play(&SoundController::UI_Click);
  if (!UIManager::Ins) return;
  UIManager::Ins->ShowKey(false);
  UIManager::Ins->ShowGold(true);
  UIManager::Ins->ShowLevelName(true);
  UIManager::Ins->ShowChest();
}

}  // namespace game
