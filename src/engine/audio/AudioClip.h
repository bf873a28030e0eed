#pragma once
// A sound ready to play: mono samples at the mixer's rate, kept as signed 16-bit (the device plays 16-bit,
// and a clip kept as float would take twice the memory). A clip's samples are made once and
// never change after, so voices on the device thread can share them. They may be made after the clip
// is handed out (the sound library synthesises in the background so that loading does not wait):
// the first samples() call makes them on the calling thread, or waits for the thread making them, and
// whoever makes them, they come out the same.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

inline constexpr int kAudioSampleRate = 44100;
// A stored sample times this is its value in -1..1.
inline constexpr float kAudioSampleUnit = 1.0f / 32767.0f;

class AudioClip {
 public:
  // Makes -1..1 samples; a value outside is clipped.
  using Maker = std::function<std::vector<float>()>;

  AudioClip(std::string name, const std::vector<float>& samples);
  // Made by `make` on first use.
  AudioClip(std::string name, Maker make);

  const std::string name;

  // Mono, -32767..32767 (kAudioSampleUnit each).
  const std::vector<int16_t>& samples() const;
  // Sample i in -1..1.
  float at(size_t i) const { return static_cast<float>(samples()[i]) * kAudioSampleUnit; }
  // True once the samples exist, so a call to samples() returns at once.
  bool made() const { return made_.load(std::memory_order_acquire); }
  float length() const { return static_cast<float>(samples().size()) / kAudioSampleRate; }

 private:
  mutable std::once_flag once_;
  mutable Maker make_;
  mutable std::vector<int16_t> samples_;
  mutable std::atomic<bool> made_{false};
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
