/*
 * Ties string names to the component classes of the island screens and to the methods their
 * buttons call. The raid's components are registered first, then each class here, followed
 * directly by its button handlers if it has some.
 */
#include "core/GameComponents.h"
#include "engine/scene/Template.h"
#include "engine/ui/UIHandlers.h"
#include "island/AnimalMove.h"
#include "island/BubbleGold.h"
#include "island/EndGameToBuild.h"
#include "island/House.h"
#include "island/IslandItem.h"
#include "island/MyIsland.h"
#include "island/UI_Build.h"

namespace game {

// Declared by hand instead of through a header, so a change to its name or parameters at the
// definition shows up here only when linking.
void RegisterRaidComponents();  // RaidRegistry.cpp

void RegisterIslandComponents() {
  RegisterRaidComponents();
  engine::ComponentRegistry::Register<House>("House");
  engine::ComponentRegistry::Register<EndGameToBuild>("EndGameToBuild");
  // The quoted name is the lookup key and is independent of the C++ identifier: renaming the
  // method leaves the key alone, while changing the key breaks whatever still asks for the old
  // one.
  engine::UIHandlers::Register<EndGameToBuild>("Button_Build", &EndGameToBuild::Button_Build);
  engine::UIHandlers::Register<EndGameToBuild>("Button_Ads", &EndGameToBuild::Button_Ads);
  engine::UIHandlers::Register<EndGameToBuild>("Button_Continue", &EndGameToBuild::Button_Continue);
  engine::ComponentRegistry::Register<UI_Build>("UI_Build");
  engine::UIHandlers::Register<UI_Build>("Button_Build_Show", &UI_Build::Button_Build_Show);
  engine::UIHandlers::Register<UI_Build>("Button_Build_Hide", &UI_Build::Button_Build_Hide);
  engine::ComponentRegistry::Register<MyIsland>("MyIsland");
  engine::UIHandlers::Register<MyIsland>("Button_Build_Animal", &MyIsland::Button_Build_Animal);
  engine::UIHandlers::Register<MyIsland>("Button_Build_Complete", &MyIsland::Button_Build_Complete);
  engine::UIHandlers::Register<MyIsland>("Button_Island_Next", &MyIsland::Button_Island_Next);
  engine::UIHandlers::Register<MyIsland>("Button_Island_Prev", &MyIsland::Button_Island_Prev);
  engine::ComponentRegistry::Register<IslandItem>("IslandItem");
  engine::ComponentRegistry::Register<AnimalMove>("AnimalMove");
  engine::ComponentRegistry::Register<BubbleGold>("BubbleGold");
  engine::UIHandlers::Register<BubbleGold>("Button_Claim", &BubbleGold::Button_Claim);
}

}  // namespace game
