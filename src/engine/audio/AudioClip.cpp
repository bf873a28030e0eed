/*
 * Turns float samples into the 16-bit form a clip keeps, either at once in the constructor or on
 * the first samples() call.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

std::vector<int16_t> Stored(const std::vector<float>& samples) {
  std::vector<int16_t> stored(samples.size());
  std::transform(samples.begin(), samples.end(), stored.begin(), [](float s) {
    // Clamping first keeps the result inside int16_t: 1.0 gives 32767 and -2.0 gives -32767.
    return static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) / kAudioSampleUnit));
  });
  return stored;
}

}  // namespace

AudioClip::AudioClip(std::string name, const std::vector<float>& samples)
    : name(std::move(name)), samples_(Stored(samples)), made_(true) {}

AudioClip::AudioClip(std::string name, Maker make) : name(std::move(name)), make_(std::move(make)) {}

const std::vector<int16_t>& AudioClip::samples() const {
  if (!made()) {
    std::call_once(once_, [this] {
      samples_ = Stored(make_());
      make_ = nullptr;  // frees whatever the maker held
      // The release pairs with the acquire in made(), so a thread that skips call_once sees the
      // finished samples_.
      made_.store(true, std::memory_order_release);
    });
  }
  return samples_;
}

}  // namespace engine
