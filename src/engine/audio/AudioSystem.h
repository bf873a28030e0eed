#pragma once
// The audio facility in the frame: owns the mixer and the device, and once a frame moves a device
// without a thread of its own along and follows the app to and from the background.
#include <memory>

#include "engine/Engine.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"

namespace engine {

class AudioSystem : public EngineSystem {
 public:
  AudioSystem(std::shared_ptr<Mixer> mixer, std::unique_ptr<AudioDevice> device);

  Mixer& mixer() { return *mixer_; }
  // Sources keep a weak hold, so a source that outlives the system stays harmless.
  std::weak_ptr<Mixer> sharedMixer() const { return mixer_; }

  // A global volume over everything; the game's own sound switch works through source volumes.
  void SetMasterVolume(float volume) { mixer_->SetMasterVolume(volume); }
  float masterVolume() const { return mixer_->masterVolume(); }

  void Render() override;

 private:
  std::shared_ptr<Mixer> mixer_;
  std::unique_ptr<AudioDevice> device_;  // after the mixer: its thread stops before the mixer goes
  bool paused_ = false;
};

}  // namespace engine
