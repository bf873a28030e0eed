/*
 * Puts the reward screens' registrations behind one call; a new screen needs its line here.
 */
#include "rewards/RewardRegistry.h"

#include "core/GameComponents.h"

namespace game {

void RegisterRewardComponents() {
  RegisterEndChest();
  RegisterCompletePanel();
  RegisterLosePanel();
  RegisterUnlockPanels();
  RegisterChestRoom();
}

}  // namespace game
