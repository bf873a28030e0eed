/*
 * Registers the core components with the engine under text names, and ties the names of button
 * handlers to the member functions they call. It has to run before anything looks up one of these
 * names.
 */
#include "core/DataManager.h"
#include "core/DontDestroy.h"
#include "core/DragHint.h"
#include "core/GameComponents.h"
#include "core/GameManager.h"
#include "core/LoadingScreen.h"
#include "core/RecordCounter.h"
#include "core/UIManager.h"
#include "core/WarningPopup.h"
#include "engine/scene/Template.h"
#include "engine/ui/UIHandlers.h"

namespace game {

void RegisterCoreComponents() {
  using engine::ComponentRegistry;
  using engine::UIHandlers;
  ComponentRegistry::Register<DataManager>("DataManager");
  ComponentRegistry::Register<GameManager>("GameManager");
  // The compiler checks the member function but not the text, so renaming the method leaves this
  // string valid, while changing the string breaks whatever still asks for the old name.
  UIHandlers::Register<GameManager>("Button_TapToStart", &GameManager::Button_TapToStart);
  UIHandlers::Register<GameManager>("Button_Continue", &GameManager::Button_Continue);
  ComponentRegistry::Register<UIManager>("UIManager");
  UIHandlers::Register<UIManager>("ShowSetting", &UIManager::ShowSetting);
  UIHandlers::Register<UIManager>("ResetGame", &UIManager::ResetGame);
  ComponentRegistry::Register<LoadingScreen>("LoadingScreen");
  ComponentRegistry::Register<WarningPopup>("WarningPopup");
  UIHandlers::Register<WarningPopup>("BtnClick", &WarningPopup::BtnClick);
  ComponentRegistry::Register<DontDestroy>("DontDestroy");
  ComponentRegistry::Register<RecordCounter>("RecordCounter");
  ComponentRegistry::Register<DragHint>("DragHint");
}

}  // namespace game
