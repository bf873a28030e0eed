#include "engine/Modules.h"

namespace engine {

// Filled in as the facility lands.
void RegisterUIComponents() {}
void InstallUI(Engine&, const ModuleOptions&) {}

}  // namespace engine
