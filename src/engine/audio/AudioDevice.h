#pragma once
// Where the mixer's output goes: the SDL audio device in the window build, nowhere when headless.
#include <memory>
#include <string>

namespace engine {

class Mixer;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Once a frame with the frame's unscaled time. A device that pulls from its own thread ignores it.
  virtual void Advance(float seconds) {}
  // The app went to or came back from the background: voices hold where they are.
  virtual void SetPaused(bool paused) = 0;
};

// No device: mixes as much as each frame lasted and drops it, so voices still move on in game time.
std::unique_ptr<AudioDevice> MakeNullAudioDevice(std::shared_ptr<Mixer> mixer);
// The default SDL output device, pulling from the mixer on SDL's audio thread; nullptr and a reason
// when there is none.
std::unique_ptr<AudioDevice> OpenSdlAudioDevice(std::shared_ptr<Mixer> mixer, std::string* error);

}  // namespace engine
