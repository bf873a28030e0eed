/*
 * Registers the menu's two component types and their button methods with the engine under text
 * names, which are what a lookup by name must match exactly.
 */
#include "core/GameComponents.h"
#include "engine/scene/Template.h"
#include "engine/ui/UIHandlers.h"
#include "minigames/MiniGameManager.h"

namespace game {

void RegisterMinigameComponents() {
  engine::ComponentRegistry::Register<MiniGameManager>("MiniGameManager");
  engine::UIHandlers::Register<MiniGameManager>("Button_Spin", &MiniGameManager::Button_Spin);
  engine::UIHandlers::Register<MiniGameManager>("Button_Close", &MiniGameManager::Button_Close);
  engine::UIHandlers::Register<MiniGameManager>("Offer_Play", &MiniGameManager::Offer_Play);
  engine::UIHandlers::Register<MiniGameManager>("Offer_Close", &MiniGameManager::Offer_Close);
  engine::ComponentRegistry::Register<MinigameItem>("MinigameItem");
  // Unlike the manager's handlers this one takes an int, which `Button_Start` hands on to the game
  // start.
  engine::UIHandlers::Register<MinigameItem>("Button_Start", &MinigameItem::Button_Start);
}

}  // namespace game
