#include "engine/Modules.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Template.h"

namespace engine {

void RegisterAudioComponents() { ComponentRegistry::Register<AudioSource>("AudioSource"); }

void InstallAudio(Engine& engine, const ModuleOptions& options) {
  auto mixer = std::make_shared<Mixer>();
  // Installed after the renderer, so the window's video subsystem is up before the audio thread starts.
  auto device = options.headless ? MakeNullAudioDevice(mixer) : OpenSdlAudioDeviceInBackground(mixer);
  engine.AddSystem(std::make_unique<AudioSystem>(mixer, std::move(device)));
}

}  // namespace engine
