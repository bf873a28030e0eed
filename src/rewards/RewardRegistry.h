#pragma once
// Each reward screen registers its own component types and control handlers.
namespace game {

void RegisterCompletePanel();   // CompletePanel.cpp
void RegisterLosePanel();       // LosePanel.cpp
void RegisterUnlockPanels();    // UnlockPanel.cpp: UnlockPanel and ClaimOutfitPanel
void RegisterChestRoom();       // ChestController.cpp: ChestController, ChestLucky, ChestAnim
void RegisterEndChest();        // Chest.cpp

}  // namespace game
