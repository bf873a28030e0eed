/*
 * Gives callers one entry point that runs each subsystem's registration in turn, so component
 * names are known before templates use them.
 */
#include "core/GameComponents.h"

namespace game {

void RegisterGameComponents() {
  RegisterCoreComponents();
  RegisterRunnerComponents();
  RegisterLevelComponents();
  RegisterObstacleComponents();
  RegisterEnemyComponents();
  RegisterMinigameComponents();
  RegisterIslandComponents();
  RegisterRewardComponents();
  RegisterShopComponents();
  RegisterServiceComponents();
  RegisterBossComponents();
}

}  // namespace game
