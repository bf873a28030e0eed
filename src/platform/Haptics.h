#pragma once
// The haptics facility: a standard vibration and a light impact. The desktop stand-in has no motor; it
// records each request in the trace so runs and tests can see them.
namespace platform {

class Haptics {
 public:
  static void Vibrate();
  static void LightImpact();
};

}  // namespace platform
