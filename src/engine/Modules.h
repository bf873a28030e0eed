#pragma once
// Installs the engine's facilities into an engine: registers their component types for templates and
// adds their systems (physics, animation, rendering, UI, audio) in frame order.
namespace engine {

class Engine;

struct ModuleOptions {
  bool headless = true;   // null renderer, null audio device, no window
};

void RegisterEngineComponents();
void InstallEngineModules(Engine& engine, const ModuleOptions& options);

// Each facility's own part (one file per facility).
void RegisterPhysicsComponents();
void InstallPhysics(Engine& engine, const ModuleOptions& options);
void RegisterAnimationComponents();
void InstallAnimation(Engine& engine, const ModuleOptions& options);
void RegisterRenderComponents();
void InstallRender(Engine& engine, const ModuleOptions& options);
void RegisterUIComponents();
void InstallUI(Engine& engine, const ModuleOptions& options);
void RegisterAudioComponents();
void InstallAudio(Engine& engine, const ModuleOptions& options);

}  // namespace engine
