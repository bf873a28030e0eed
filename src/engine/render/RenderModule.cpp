/*
 * Connects the renderer to the engine: one function registers the component types under their
 * names, the other picks a backend and adds the systems. The backend is moved into the render
 * system, while the window is passed on as a plain pointer and may be null.
 */
#include "engine/Modules.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GlesBackend.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelView.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/render/WindowEvents.h"
#include "engine/scene/Template.h"

namespace engine {

void RegisterRenderComponents() {
  ComponentRegistry::Register<Camera>("Camera");
  ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
  ComponentRegistry::Register<Light>("Light");
  ComponentRegistry::Register<ParticleBurst>("ParticleBurst");
  ComponentRegistry::Register<ModelView>("ModelView");
}

// Windowed runs open the window (and its GL context) before installing; headless runs, and any run
// without a window, get the null backend.
void InstallRender(Engine& engine, const ModuleOptions& options) {
  Window* window = options.headless ? nullptr : Window::Current();
  std::unique_ptr<RenderBackend> backend;
  if (window) {
    // Added before the render system, and kept even if creating the GL backend fails below.
    engine.AddSystem(std::make_unique<WindowEvents>(engine, *window));
    std::string error;
    backend = GlesBackend::Create(&error);
    if (!backend) Log::Error("the renderer cannot start: {}", error);
  }
  // Covers headless runs, runs without a window and a failed start, so the render system is handed
  // a backend in each case.
  if (!backend) backend = std::make_unique<NullBackend>();
  engine.AddSystem(std::make_unique<RenderSystem>(std::move(backend), window));
}

}  // namespace engine
