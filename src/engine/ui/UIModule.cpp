/*
 * Connects the UI to the engine: one function registers the component types by name, the other
 * adds the UISystem and gives EventSystem a way to press controls by their binding.
 */
#include <memory>

#include "engine/Engine.h"
#include "engine/Modules.h"
#include "engine/input/EventSystem.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/WorldFollower.h"

namespace engine {

void RegisterUIComponents() {
  // Bindings use these names too, since UIHandlers finds a target by its registered name.
  ComponentRegistry::Register<Canvas>("Canvas");
  ComponentRegistry::Register<RectTransform>("RectTransform");
  ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
  ComponentRegistry::Register<Image>("Image");
  ComponentRegistry::Register<RawImage>("RawImage");
  ComponentRegistry::Register<Text>("Text");
  ComponentRegistry::Register<Button>("Button");
  ComponentRegistry::Register<WorldFollower>("WorldFollower");
}

void InstallUI(Engine& engine, const ModuleOptions& options) {
  // A headless UISystem still handles input and presses; only its Render builds no draw list.
  engine.AddSystem(std::make_unique<UISystem>(options.headless));
  // Looked up at each press, so a presser left from an engine that is gone does nothing.
  EventSystem::SetPresser([](const std::string& binding, bool tap) {
    UISystem* ui = Engine::Exists() ? Engine::Get().GetSystem<UISystem>() : nullptr;
    return ui ? ui->PressBinding(binding, tap) : PressResult{false, "no UI to press it on"};
  });
}

}  // namespace engine
