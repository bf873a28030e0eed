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

// No device: moves voices on by as much as each frame lasted without mixing, so they still end, loop
// and fade in game time.
std::unique_ptr<AudioDevice> MakeNullAudioDevice(std::shared_ptr<Mixer> mixer);
// The default SDL output device, pulling from the mixer on SDL's audio thread once SetPaused(false)
// starts it; nullptr and a reason when there is none. Opening can take a tenth of a second or more
// (a sound system looking for cards), so the game opens it with the next call instead.
std::unique_ptr<AudioDevice> OpenSdlAudioDevice(std::shared_ptr<Mixer> mixer, std::string* error);
// Opens the SDL device on a thread of its own and plays through the null device until it is open, or
// for good (with a warning) when none opens. The first frame never waits for the sound system.
// Call it after the video subsystem is up: SDL's subsystem counts are not safe to change from two
// threads at once.
std::unique_ptr<AudioDevice> OpenSdlAudioDeviceInBackground(std::shared_ptr<Mixer> mixer);

}  // namespace engine
