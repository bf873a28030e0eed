#pragma once
// Registers every game component type by its class name, for templates and screens. Each subsystem
// folder registers its own types in its Register...() function.
namespace game {

void RegisterGameComponents();

void RegisterCoreComponents();
void RegisterRunnerComponents();
void RegisterLevelComponents();
void RegisterObstacleComponents();
void RegisterEnemyComponents();
void RegisterMinigameComponents();
void RegisterIslandComponents();
void RegisterRewardComponents();
void RegisterShopComponents();
void RegisterServiceComponents();
void RegisterBossComponents();

}  // namespace game
