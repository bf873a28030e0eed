#include "engine/Modules.h"

namespace engine {

// Filled in as the facility lands.
void RegisterPhysicsComponents() {}
void InstallPhysics(Engine&, const ModuleOptions&) {}

}  // namespace engine
