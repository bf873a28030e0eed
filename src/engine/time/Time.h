#pragma once
// Frame time. The engine sets these at the start of every frame; inside FixedUpdate deltaTime is the
// fixed step.
#include <cstdint>

namespace engine {

struct Time {
  static inline float deltaTime = 0.0f;           // scaled
  static inline float unscaledDeltaTime = 0.0f;
  static inline float smoothDeltaTime = 0.0f;     // running average of deltaTime
  static inline float fixedDeltaTime = 0.02f;     // of scaled time
  static inline float timeScale = 1.0f;
  static inline float maximumDeltaTime = 1.0f / 3.0f;  // a long frame is capped to this
  static inline double time = 0.0;                // scaled seconds since start
  static inline double unscaledTime = 0.0;
  static inline double fixedTime = 0.0;
  static inline int64_t frameCount = 0;
  static inline bool inFixedStep = false;

  static void Reset();
};

}  // namespace engine
