#include "engine/core/Random.h"

// A fused multiply-add rounds differently from a multiply then an add; keep them apart everywhere so
// float draws are bit-identical across compilers and CPUs. Clang fuses within an expression by
// default; GCC does not in ISO mode (-std=c++20) and would only warn about the pragma.
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#endif

namespace engine {
namespace {

Pcg32 g_generator = Pcg32::FromSeed(0);

constexpr std::uint32_t kFloatSteps = 1u << 24u;  // floats hold every k / 2^24 exactly

}  // namespace

void Random::InitState(std::uint64_t seed) { g_generator = Pcg32::FromSeed(seed); }

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  const auto span = static_cast<std::uint32_t>(std::int64_t{maxExclusive} - std::int64_t{min});
  return static_cast<int>(std::int64_t{min} + g_generator.Below(span));
}

float Random::value() {
  return static_cast<float>(g_generator.Below(kFloatSteps + 1u)) / static_cast<float>(kFloatSteps);
}

float Random::Range(float min, float maxInclusive) {
  const float t = value();
  // In double, then clamped: min + (max - min) * t rounded in float can land an ulp outside the range.
  const double span = static_cast<double>(maxInclusive) - static_cast<double>(min);
  const double offset = span * static_cast<double>(t);
  const auto result = static_cast<float>(static_cast<double>(min) + offset);
  const float lo = min < maxInclusive ? min : maxInclusive;
  const float hi = min < maxInclusive ? maxInclusive : min;
  if (result < lo) return lo;
  if (result > hi) return hi;
  return result;
}

}  // namespace engine
