/*
 * Registers a builder for each of the two scene names; a builder looks its template up when it
 * runs, not at registration, so the content may be loaded in between.
 */
#include "app/Scenes.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"

namespace app {

namespace {

void buildFromTemplate(const char* templateName) {
  auto& lib = engine::TemplateLibrary::Get();
  if (!lib.Has(templateName)) {
    // The scene then stays without objects.
    engine::Log::Error("the scene template \"{}\" is missing from the content", templateName);
    return;
  }
  // The template's children become the scene's root objects, in order.
  lib.InstantiateAsRoots(templateName);
}

}  // namespace

void RegisterScenes() {
  engine::SceneManager::Register("Start", [] { buildFromTemplate("Scene_Start"); });
  engine::SceneManager::Register("gameplay", [] { buildFromTemplate("Scene_gameplay"); });
}

}  // namespace app
