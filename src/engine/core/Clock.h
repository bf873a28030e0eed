#pragma once
// The player's local clock. Either the machine's real local time, or a start time chosen by the
// caller (the --clock flag, tests) that then moves with game time only, so a run is repeatable.
#include "engine/core/DateTime.h"

namespace engine {

class Clock {
 public:
  // Now() = the real local time of the machine (the default before any Start call).
  static void StartReal();
  // Now() = start + the time passed to Advance since this call.
  static void StartAt(const DateTime& start);
  // The engine calls this every frame with the unscaled frame time; negative, infinite or NaN is ignored, and
  // so is everything in real mode.
  static void Advance(double seconds);
  // Whole seconds: the advanced time is rounded down (within a microsecond, so sixty frames of 1/60 s
  // make one full second despite float sums).
  static DateTime Now();
};

}  // namespace engine
