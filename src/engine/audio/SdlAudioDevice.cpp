#include <SDL.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"

namespace engine {

namespace {

constexpr int kBufferFrames = 512;  // about 12 ms: short enough for a tap to sound at once

class SdlAudioDevice : public AudioDevice {
 public:
  // SDL opens a device paused.
  SdlAudioDevice(std::shared_ptr<Mixer> mixer, SDL_AudioDeviceID id) : mixer_(std::move(mixer)), id_(id) {}
  ~SdlAudioDevice() override {
    SDL_CloseAudioDevice(id_);  // waits for a running callback, so the mixer outlives it
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  void SetPaused(bool paused) override { SDL_PauseAudioDevice(id_, paused ? 1 : 0); }

  static void Pull(void* mixer, Uint8* stream, int bytes) {
    static_cast<Mixer*>(mixer)->MixS16(reinterpret_cast<int16_t*>(stream), bytes / (2 * static_cast<int>(sizeof(int16_t))));
  }

 private:
  std::shared_ptr<Mixer> mixer_;
  SDL_AudioDeviceID id_;
};

}  // namespace

std::unique_ptr<AudioDevice> OpenSdlAudioDevice(std::shared_ptr<Mixer> mixer, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = kAudioSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = kBufferFrames;
  want.callback = &SdlAudioDevice::Pull;
  want.userdata = mixer.get();
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the hardware takes.
  SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (id == 0) {
    if (error) *error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  return std::make_unique<SdlAudioDevice>(std::move(mixer), id);
}

}  // namespace engine
