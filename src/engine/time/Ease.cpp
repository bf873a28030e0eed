/*
 * Turns linear progress into eased progress, and text names into curve values. Evaluate pins both
 * ends and then picks one formula per curve; the three bounce curves share outBounce, mirrored or
 * halved as needed. EaseFromName relies on its table having the same order as the enum. Nothing
 * here keeps state between calls.
 */
#include "engine/time/Ease.h"

#include <cmath>
#include <cstring>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;

// Four parabolas joined end to end. As n equals d squared, the first reaches 1 at t = 1/d; each
// later one is shifted to its own low point and raised. The comma operator moves t before the
// value is computed: t = 0.5 becomes about -0.045, giving 0.0156 + 0.75 = 0.766.
float outBounce(float t) {
  const float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
  if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
  return t -= 2.625f / d, n * t * t + 0.984375f;
}
}  // namespace

float Evaluate(Ease e, float t) {
  // Exact ends matter because some formulas miss them: InExpo would give about 0.001 at 0, and
  // OutExpo 0.999 at 1.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  // c1 sets how far the Back curves overshoot: OutBack peaks near 1.1 before settling at 1.
  const float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1.0f;
  switch (e) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    // The InOut curves join two halves at 0.5. Here t = 0.75 gives 1 - 0.5 * 0.5 / 2 = 0.875.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: return 1 - std::pow(1 - t, 4.0f);
    case Ease::InOutQuart: return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
    case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InBack: return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack: return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
    case Ease::InOutBack:
      return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                      : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    case Ease::InElastic:
      return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
    case Ease::OutElastic:
      return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
    case Ease::InOutElastic: {
      const float c5 = 2 * kPi / 4.5f;
      return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                      : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
    }
    case Ease::InBounce: return 1 - outBounce(1 - t);
    case Ease::OutBounce: return outBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
  }
  // Reached only by a value outside the enum, which is treated as linear.
  return t;
}

bool EaseFromName(const char* name, Ease& out) {
  // The index is cast straight to Ease, so a curve added to the enum needs its name at the same
  // position here.
  static const char* const names[] = {
      "Linear",    "InSine",     "OutSine",      "InOutSine", "InQuad",    "OutQuad",     "InOutQuad",
      "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",   "OutQuart",  "InOutQuart",  "InExpo",
      "OutExpo",   "InOutExpo",  "InBack",       "OutBack",   "InOutBack", "InElastic",   "OutElastic",
      "InOutElastic", "InBounce", "OutBounce",   "InOutBounce"};
  for (size_t i = 0; i < sizeof(names) / sizeof(names[0]); ++i)
    if (std::strcmp(names[i], name) == 0) {
      out = static_cast<Ease>(i);
      return true;
    }
  return false;
}

}  // namespace engine
