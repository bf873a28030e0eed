#pragma once
// An animation clip: keyframes of local position, rotation (Euler degrees), scale and the active flag
// of named descendants of the animated object, plus named events at times. Plain data; sampling is
// a binary search and a lerp.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class Interpolation { Linear, Stepped };

template <class T>
struct Key {
  float time;
  T value;
};

// One animated property. Active flags always step.
template <class T>
struct Channel {
  std::vector<Key<T>> keys;  // times increasing
  bool empty() const { return keys.empty(); }
  T Sample(float t, Interpolation mode) const;
};

struct Track {
  std::string path;  // child path from the animated object ("" is the object itself)
  Interpolation interpolation = Interpolation::Linear;
  Channel<vec3> position, rotation, scale;
  Channel<bool> active;
};

struct AnimationEvent {
  float time;
  std::string name;
};

struct AnimationClip {
  std::string name;
  float length = 0.0f;
  bool loop = false;
  std::vector<Track> tracks;
  std::vector<AnimationEvent> events;  // times increasing
};

// --- sampling ------------------------------------------------------------------------------------

template <class T>
T Channel<T>::Sample(float t, Interpolation mode) const {
  // The last key at or before t.
  size_t lo = 0, hi = keys.size();
  while (lo < hi) {
    size_t mid = (lo + hi) / 2;
    if (keys[mid].time <= t) lo = mid + 1;
    else hi = mid;
  }
  if (lo == 0) return keys.front().value;
  const Key<T>& a = keys[lo - 1];
  if (lo == keys.size()) return a.value;
  if constexpr (std::is_same_v<T, bool>) {
    return a.value;
  } else {
    if (mode == Interpolation::Stepped) return a.value;
    const Key<T>& b = keys[lo];
    float u = (t - a.time) / (b.time - a.time);
    return a.value + (b.value - a.value) * u;
  }
}

}  // namespace engine
