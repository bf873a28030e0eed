#pragma once
// Vector maths shared by every layer, plus the small scalar helpers game code leans on.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>
#include <algorithm>
#include <cmath>

namespace engine {

using glm::vec2;
using glm::vec3;
using glm::vec4;
using glm::quat;
using glm::mat4;
using glm::ivec2;
using glm::ivec3;
using glm::ivec4;

namespace Mathf {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;

inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline int Clamp(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
inline bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
inline int RoundToInt(float v) { return static_cast<int>(std::lround(v)); }
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
inline float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}
// Difference between two angles in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.0f);
  return d > 180.0f ? d - 360.0f : d;
}

// Critically damped spring towards a target (the usual game "smooth damp").
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = INFINITY);
vec3 SmoothDamp(vec3 current, vec3 target, vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = INFINITY);
}  // namespace Mathf

inline vec3 Lerp(vec3 a, vec3 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
inline vec3 MoveTowards(vec3 current, vec3 target, float maxDelta) {
  vec3 d = target - current;
  float len = glm::length(d);
  if (len <= maxDelta || len == 0.0f) return target;
  return current + d / len * maxDelta;
}
inline float Distance(vec3 a, vec3 b) { return glm::length(a - b); }

// Euler angles in degrees, applied z, then x, then y (so q = Ry * Rx * Rz).
quat EulerToQuat(vec3 degrees);
// The inverse of EulerToQuat, each angle in [0, 360).
vec3 QuatToEuler(quat q);
// Rotation whose forward (+z) looks along `forward` with its up as close to `up` as possible.
quat LookRotation(vec3 forward, vec3 up = vec3(0, 1, 0));

}  // namespace engine
