#pragma once
// A sound ready to play: mono float samples at the mixer's rate. Clips are made once at load and never
// change, so voices on the device thread can share them.
#include <memory>
#include <string>
#include <vector>

namespace engine {

inline constexpr int kAudioSampleRate = 44100;

struct AudioClip {
  std::string name;
  std::vector<float> samples;  // mono, -1..1

  float length() const { return static_cast<float>(samples.size()) / kAudioSampleRate; }
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
