/*
 * Puts the shared clock back to the same values its fields are initialised with.
 */
#include "engine/time/Time.h"

namespace engine {

void Time::Reset() {
  deltaTime = unscaledDeltaTime = smoothDeltaTime = 0.0f;
  fixedDeltaTime = 0.02f;
  timeScale = 1.0f;
  maximumDeltaTime = 1.0f / 3.0f;
  time = unscaledTime = fixedTime = 0.0;
  frameCount = 0;
  inFixedStep = false;
}

}  // namespace engine
