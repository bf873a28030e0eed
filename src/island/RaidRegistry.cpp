/*
 * Ties the raid's component types and button handlers to the string names they are registered
 * under. Each handler name goes with the class that owns the method; UI_Build gets handlers here
 * but no component entry.
 */
#include "engine/scene/Template.h"
#include "engine/ui/UIHandlers.h"
#include "island/BubbleChat.h"
#include "island/Catapult.h"
#include "island/EnemyIsland.h"
#include "island/UI_Build.h"

namespace game {

void RegisterRaidComponents() {
  engine::ComponentRegistry::Register<EnemyIsland>("EnemyIsland");
  engine::ComponentRegistry::Register<BubbleChat>("BubbleChat");
  engine::UIHandlers::Register<BubbleChat>("Button_Shot", &BubbleChat::Button_Shot);
  engine::ComponentRegistry::Register<Catapult>("Catapult");
  engine::UIHandlers::Register<UI_Build>("Button_Build_Attack", &UI_Build::Button_Build_Attack);
  engine::UIHandlers::Register<UI_Build>("Button_Ads_Attack", &UI_Build::Button_Ads_Attack);
}

}  // namespace game
