#include <SDL.h>

#include <chrono>
#include <future>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

struct Opened {
  std::unique_ptr<AudioDevice> device;
  std::string error;
};

// Plays through the null device until the SDL device has opened on its own thread, then through that.
class BackgroundAudioDevice : public AudioDevice {
 public:
  explicit BackgroundAudioDevice(std::shared_ptr<Mixer> mixer) : current_(MakeNullAudioDevice(mixer)) {
    // The thread holds only the mixer, never this device, so either may go first.
    opening_ = std::async(std::launch::async, [mixer = std::move(mixer)] {
      Opened opened;
      opened.device = OpenSdlAudioDevice(mixer, &opened.error);
      // SDL keeps its error text per thread and frees it only for threads it made itself.
      SDL_TLSCleanup();
      return opened;
    });
  }

  void Advance(float seconds) override {
    if (opening_.valid() && opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) adopt();
    current_->Advance(seconds);
  }
  void SetPaused(bool paused) override {
    paused_ = paused;
    current_->SetPaused(paused);
  }

 private:
  // On the frame's thread, between two frames: the null device has moved voices up to now and the
  // SDL device pulls from here on, so no stretch of time is played twice or skipped.
  void adopt() {
    Opened opened = opening_.get();
    if (!opened.device) {
      // A desktop without sound still plays the game: voices keep time on the null device.
      Log::Warn("no audio device ({}); playing without sound", opened.error);
      return;
    }
    current_ = std::move(opened.device);
    current_->SetPaused(paused_);
  }

  std::unique_ptr<AudioDevice> current_;
  std::future<Opened> opening_;  // its destructor waits for an open still under way
  bool paused_ = false;
};

}  // namespace

std::unique_ptr<AudioDevice> OpenSdlAudioDeviceInBackground(std::shared_ptr<Mixer> mixer) {
  return std::make_unique<BackgroundAudioDevice>(std::move(mixer));
}

}  // namespace engine
