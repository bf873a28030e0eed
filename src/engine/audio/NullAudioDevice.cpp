#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"

namespace engine {

namespace {

class NullAudioDevice : public AudioDevice {
 public:
  explicit NullAudioDevice(std::shared_ptr<Mixer> mixer) : mixer_(std::move(mixer)) {}

  void Advance(float seconds) override {
    if (paused_) return;
    // The fraction of a sample carries over, so 1/60 s frames add up to the exact sample count.
    owed_ += static_cast<double>(seconds) * kAudioSampleRate;
    const int frames = static_cast<int>(std::floor(owed_));
    if (frames <= 0) return;
    owed_ -= frames;
    mixer_->Advance(frames);
  }
  void SetPaused(bool paused) override { paused_ = paused; }

 private:
  std::shared_ptr<Mixer> mixer_;
  double owed_ = 0.0;
  bool paused_ = false;
};

}  // namespace

std::unique_ptr<AudioDevice> MakeNullAudioDevice(std::shared_ptr<Mixer> mixer) {
  return std::make_unique<NullAudioDevice>(std::move(mixer));
}

}  // namespace engine
