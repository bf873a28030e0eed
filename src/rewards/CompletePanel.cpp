#include "rewards/CompletePanel.h"

#include <string>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/UIManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIHandlers.h"
#include "rewards/RewardRegistry.h"
#include "rewards/UnlockPanel.h"
#include "services/FirebaseManager.h"
#include "services/SoundController.h"

namespace game {

void CompletePanel::ReadFields(engine::FieldReader& f) {
  f.ReadRef("fx1", fx1);
  f.ReadRef("fx2", fx2);
  f.ReadRef("fx3", fx3);
  f.ReadRef("txtRewardNormal", txtRewardNormal);
  f.ReadRef("txtBuildingProcess", txtBuildingProcess);
}

void CompletePanel::Init(bool isVictory, int processBuilding, int rewardNormal) {
  _isVictory = isVictory;
  _processBuilding = processBuilding;
  _rewardNormal = rewardNormal;
  // The level's gold is the player's at once, whatever is pressed here.
  if (DataManager::Instance) DataManager::Instance->playerData.gold += rewardNormal;
  if (FirebaseManager::Instance) FirebaseManager::Instance->Event_Gold_Earn("win_game", rewardNormal);
  if (GameManager::instance) GameManager::instance->Show_Gold_Update();
  if (txtRewardNormal) txtRewardNormal->SetText("+" + std::to_string(rewardNormal));
  if (txtBuildingProcess) txtBuildingProcess->SetText(std::to_string(processBuilding) + "%");
}

void CompletePanel::NoThanks() {
  SoundController::Play(&SoundController::UI_Click);
  if (!UIManager::Ins) return;
  if (GameManager::instance && GameManager::instance->isSpecialMap) {
    UIManager::Ins->ResetGame();
    return;
  }
  UIManager::Ins->ShowUnlockPanel();
  if (UnlockPanel::Ins) UnlockPanel::Ins->OpenUnlockPanel();
}

void CompletePanel::Continue() { NoThanks(); }

void RegisterCompletePanel() {
  engine::ComponentRegistry::Register<CompletePanel>("CompletePanel");
  engine::UIHandlers::Register<CompletePanel>("NoThanks", &CompletePanel::NoThanks);
  engine::UIHandlers::Register<CompletePanel>("Continue", &CompletePanel::Continue);
}

}  // namespace game
