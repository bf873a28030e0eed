#include "rewards/LosePanel.h"

#include "core/GameManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/UIHandlers.h"
#include "rewards/RewardRegistry.h"
#include "services/SoundController.h"

namespace game {

void LosePanel::OnEnable() { SoundController::Play(&SoundController::UI_Failed); }

void LosePanel::Restart() {
  SoundController::Play(&SoundController::UI_Click);
  gameObject()->SetActive(false);
  if (GameManager::instance) GameManager::instance->Show_Game_Start(true, false, 0, "");
}

void RegisterLosePanel() {
  engine::ComponentRegistry::Register<LosePanel>("LosePanel");
  engine::UIHandlers::Register<LosePanel>("Restart", &LosePanel::Restart);
}

}  // namespace game
