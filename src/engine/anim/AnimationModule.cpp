#include "engine/Modules.h"

namespace engine {

// Filled in as the facility lands.
void RegisterAnimationComponents() {}
void InstallAnimation(Engine&, const ModuleOptions&) {}

}  // namespace engine
