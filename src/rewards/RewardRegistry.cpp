#include "core/GameComponents.h"
#include "engine/scene/Template.h"
#include "engine/ui/UIHandlers.h"
#include "rewards/Chest.h"
#include "rewards/ChestAnim.h"
#include "rewards/ChestController.h"
#include "rewards/ClaimOutfitPanel.h"
#include "rewards/CompletePanel.h"
#include "rewards/LosePanel.h"
#include "rewards/UnlockPanel.h"

namespace game {

void RegisterRewardComponents() {
  engine::ComponentRegistry::Register<Chest>("Chest");
  engine::ComponentRegistry::Register<ChestAnim>("ChestAnim");
  engine::ComponentRegistry::Register<CompletePanel>("CompletePanel");
  engine::UIHandlers::Register<CompletePanel>("NoThanks", &CompletePanel::NoThanks);
  engine::UIHandlers::Register<CompletePanel>("Continue", &CompletePanel::Continue);
  engine::ComponentRegistry::Register<LosePanel>("LosePanel");
  engine::UIHandlers::Register<LosePanel>("Restart", &LosePanel::Restart);
  engine::ComponentRegistry::Register<UnlockPanel>("UnlockPanel");
  engine::UIHandlers::Register<UnlockPanel>("Continue", &UnlockPanel::Continue);
  engine::ComponentRegistry::Register<ClaimOutfitPanel>("ClaimOutfitPanel");
  engine::UIHandlers::Register<ClaimOutfitPanel>("Close", &ClaimOutfitPanel::Close);
  engine::ComponentRegistry::Register<ChestController>("ChestController");
  engine::UIHandlers::Register<ChestController>("Cancel", &ChestController::Cancel);
}

}  // namespace game
