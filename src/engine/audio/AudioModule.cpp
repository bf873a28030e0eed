#include "engine/Modules.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/Template.h"

namespace engine {

void RegisterAudioComponents() { ComponentRegistry::Register<AudioSource>("AudioSource"); }

void InstallAudio(Engine& engine, const ModuleOptions& options) {
  auto mixer = std::make_shared<Mixer>();
  std::unique_ptr<AudioDevice> device;
  if (!options.headless) {
    std::string why;
    device = OpenSdlAudioDevice(mixer, &why);
    // A desktop without sound still plays the game: sources keep time without a device.
    if (!device) Log::Warn("no audio device ({}); playing without sound", why);
  }
  if (!device) device = MakeNullAudioDevice(mixer);
  engine.AddSystem(std::make_unique<AudioSystem>(mixer, std::move(device)));
}

}  // namespace engine
