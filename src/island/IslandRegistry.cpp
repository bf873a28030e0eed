#include "core/GameComponents.h"
#include "engine/scene/Template.h"
#include "engine/ui/UIHandlers.h"
#include "island/EndGameToBuild.h"
#include "island/House.h"
#include "island/UI_Build.h"

namespace game {

void RegisterIslandComponents() {
  engine::ComponentRegistry::Register<House>("House");
  engine::ComponentRegistry::Register<EndGameToBuild>("EndGameToBuild");
  engine::UIHandlers::Register<EndGameToBuild>("Button_Build", &EndGameToBuild::Button_Build);
  engine::UIHandlers::Register<EndGameToBuild>("Button_Ads", &EndGameToBuild::Button_Ads);
  engine::UIHandlers::Register<EndGameToBuild>("Button_Continue", &EndGameToBuild::Button_Continue);
  engine::ComponentRegistry::Register<UI_Build>("UI_Build");
  engine::UIHandlers::Register<UI_Build>("Button_Build_Show", &UI_Build::Button_Build_Show);
  engine::UIHandlers::Register<UI_Build>("Button_Build_Hide", &UI_Build::Button_Build_Hide);
}

}  // namespace game
