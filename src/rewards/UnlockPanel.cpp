#include "rewards/UnlockPanel.h"

#include "core/UIManager.h"
#include "services/SoundController.h"

namespace game {

void UnlockPanel::Awake() { engine::ClaimSingleInstance(Ins, this); }

void UnlockPanel::OpenUnlockPanel() {}

void UnlockPanel::Continue() {
  if (SoundController::Instance) SoundController::Instance->StopSoundEffect();
  SoundController::Play(&SoundController::UI_Click);
  if (UIManager::Ins) UIManager::Ins->ShowChest();
}

}  // namespace game
