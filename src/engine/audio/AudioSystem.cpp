/*
 * Passes the app's pause state to the device only when it changes, then moves the device on by the
 * frame's unscaled time.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/time/Time.h"

namespace engine {

AudioSystem::AudioSystem(std::shared_ptr<Mixer> mixer, std::unique_ptr<AudioDevice> device)
    : mixer_(std::move(mixer)), device_(std::move(device)) {}

void AudioSystem::Render() {
  const bool paused = Engine::Get().paused();
  if (paused != paused_) {
    paused_ = paused;
    device_->SetPaused(paused);
  }
  device_->Advance(Time::unscaledDeltaTime);
}

}  // namespace engine
