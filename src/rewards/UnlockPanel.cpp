#include "rewards/UnlockPanel.h"

#include "core/UIManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/UIHandlers.h"
#include "rewards/ClaimOutfitPanel.h"
#include "rewards/RewardRegistry.h"
#include "services/SoundController.h"

namespace game {

void UnlockPanel::Awake() { engine::ClaimSingleInstance(Ins, this); }

void UnlockPanel::OpenUnlockPanel() {}

void UnlockPanel::Continue() {
  if (SoundController::Instance) SoundController::Instance->StopSoundEffect();
  SoundController::Play(&SoundController::UI_Click);
  if (UIManager::Ins) UIManager::Ins->ShowChest();
}

void RegisterUnlockPanels() {
  engine::ComponentRegistry::Register<UnlockPanel>("UnlockPanel");
  engine::UIHandlers::Register<UnlockPanel>("Continue", &UnlockPanel::Continue);
  engine::ComponentRegistry::Register<ClaimOutfitPanel>("ClaimOutfitPanel");
  engine::UIHandlers::Register<ClaimOutfitPanel>("Close", &ClaimOutfitPanel::Close);
}

}  // namespace game
