#include "engine/audio/AudioClip.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name(std::move(name)), samples_(std::move(samples)), made_(true) {}

AudioClip::AudioClip(std::string name, Maker make) : name(std::move(name)), make_(std::move(make)) {}

const std::vector<float>& AudioClip::samples() const {
  if (!made()) {
    std::call_once(once_, [this] {
      samples_ = make_();
      make_ = nullptr;  // frees whatever the maker held
      made_.store(true, std::memory_order_release);
    });
  }
  return samples_;
}

}  // namespace engine
