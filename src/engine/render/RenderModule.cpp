#include "engine/Modules.h"

namespace engine {

// Filled in as the facility lands.
void RegisterRenderComponents() {}
void InstallRender(Engine&, const ModuleOptions&) {}

}  // namespace engine
