#include "engine/Modules.h"

namespace engine {

void RegisterEngineComponents() {
  RegisterPhysicsComponents();
  RegisterAnimationComponents();
  RegisterRenderComponents();
  RegisterUIComponents();
  RegisterAudioComponents();
}

void InstallEngineModules(Engine& engine, const ModuleOptions& options) {
  // Order matters: systems run in the order they were added within each frame phase.
  InstallPhysics(engine, options);
  InstallAnimation(engine, options);
  InstallUI(engine, options);
  InstallRender(engine, options);
  InstallAudio(engine, options);
}

}  // namespace engine
