/*
 * Binds text names to the service components and to the popup methods that UI elements may call.
 * The names are plain strings, so renaming a class or method in C++ leaves them as they were, and
 * whatever refers to a name must match it exactly.
 */
#include "core/GameComponents.h"
#include "engine/scene/Template.h"
#include "engine/ui/UIHandlers.h"
#include "services/FirebaseManager.h"
#include "services/MaxManager.h"
#include "services/NotificationManager.h"
#include "services/RatePopup.h"
#include "services/SettingPopup.h"
#include "services/SoundController.h"

namespace game {

// Has to run before anything looks one of these names up.
void RegisterServiceComponents() {
  using engine::ComponentRegistry;
  using engine::UIHandlers;
  ComponentRegistry::Register<FirebaseManager>("FirebaseManager");
  ComponentRegistry::Register<AppFlyerService>("AppFlyerService");
  ComponentRegistry::Register<MaxManager>("MaxManager");
  ComponentRegistry::Register<SoundController>("SoundController");
  ComponentRegistry::Register<SettingPopup>("SettingPopup");
  UIHandlers::Register<SettingPopup>("SwitchStageSound", &SettingPopup::SwitchStageSound);
  UIHandlers::Register<SettingPopup>("SwitchStageVibration", &SettingPopup::SwitchStageVibration);
  UIHandlers::Register<SettingPopup>("Hide", &SettingPopup::Hide);
  UIHandlers::Register<SettingPopup>("BtnChangeLevel", &SettingPopup::BtnChangeLevel);
  // Takes an int argument, the step to add, unlike the other SettingPopup handlers.
  UIHandlers::Register<SettingPopup>("Button_LevelCheatStep", &SettingPopup::Button_LevelCheatStep);
  ComponentRegistry::Register<NotificationManager>("NotificationManager");
  ComponentRegistry::Register<NotificationSupport>("NotificationSupport");
  ComponentRegistry::Register<RatePopup>("RatePopup");
  // The int argument is the star's index from 0 to 4; RatePopup ignores other values.
  UIHandlers::Register<RatePopup>("OnClick", &RatePopup::OnClick);
  UIHandlers::Register<RatePopup>("Sure", &RatePopup::Sure);
  // "Hide" is registered for SettingPopup as well; the class given as template argument keeps the
  // two apart.
  UIHandlers::Register<RatePopup>("Hide", &RatePopup::Hide);
}

}  // namespace game
