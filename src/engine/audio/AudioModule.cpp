#include "engine/Modules.h"

namespace engine {

// Filled in as the facility lands.
void RegisterAudioComponents() {}
void InstallAudio(Engine&, const ModuleOptions&) {}

}  // namespace engine
