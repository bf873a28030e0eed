/*
 * Moves values smoothly towards a target and converts rotations between Euler angles, quaternions
 * and look directions. Both SmoothDamp versions keep their state in the caller's velocity, which
 * must be passed back on the next call. EulerToQuat and QuatToEuler share one axis order, so a
 * change to either needs the matching change in the other.
 */
#include "engine/core/Math.h"

namespace engine {

namespace Mathf {
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // Approximates exp(-x) without calling exp; it stays between 0 and 1 for x >= 0, so a long frame
  // still damps.
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTarget = target;
  float maxChange = maxSpeed * smoothTime;
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // Never overshoot the target.
  if ((originalTarget - current > 0.0f) == (result > originalTarget)) {
    // From 0 towards 10, a result of 10.5 makes both comparisons true and becomes 10, with
    // velocity zero.
    result = originalTarget;
    velocity = deltaTime > 0.0f ? (result - originalTarget) / deltaTime : 0.0f;
  }
  return result;
}

vec3 SmoothDamp(vec3 current, vec3 target, vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  vec3 change = current - target;
  vec3 originalTarget = target;
  float maxChange = maxSpeed * smoothTime;
  float len = glm::length(change);
  // Limits the length and not each component, so the direction is kept.
  if (len > maxChange) change = change / len * maxChange;
  target = current - change;
  vec3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  vec3 result = target + (change + temp) * decay;
  if (glm::dot(originalTarget - current, result - originalTarget) > 0.0f) {
    result = originalTarget;
    velocity = deltaTime > 0.0f ? (result - originalTarget) / deltaTime : vec3(0);
  }
  return result;
}
}  // namespace Mathf

quat EulerToQuat(vec3 d) {
  vec3 r = d * Mathf::Deg2Rad;
  quat qx = glm::angleAxis(r.x, vec3(1, 0, 0));
  quat qy = glm::angleAxis(r.y, vec3(0, 1, 0));
  quat qz = glm::angleAxis(r.z, vec3(0, 0, 1));
  return qy * qx * qz;
}

static float WrapDegrees(float a) {
  a = std::fmod(a, 360.0f);
  if (a < 0.0f) a += 360.0f;
  // For example, -0.00001 + 360 rounds to 360 in float, which must become 0 to stay below 360.
  if (a >= 360.0f - 1e-4f) a = 0.0f;
  return a;
}

vec3 QuatToEuler(quat q) {
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto at = [&](int row, int col) { return m[col][row]; };  // glm is column-major
  // Rounding can push the entry just past 1, where asin gives NaN.
  float sx = Mathf::Clamp(-at(1, 2), -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.9999f) {
    y = std::atan2(at(0, 2), at(2, 2));
    z = std::atan2(at(1, 0), at(1, 1));
  } else {  // gimbal lock: z folds into y
    z = 0.0f;
    // Only y - z (y + z when x is -90) can be recovered here: x 90, y 30, z 10 comes back as y 20,
    // z 0.
    y = std::atan2(-at(2, 0), at(0, 0));
  }
  return vec3(WrapDegrees(x * Mathf::Rad2Deg), WrapDegrees(y * Mathf::Rad2Deg), WrapDegrees(z * Mathf::Rad2Deg));
}

quat LookRotation(vec3 forward, vec3 up) {
  float len = glm::length(forward);
  if (len < 1e-6f) return quat(1, 0, 0, 0);
  vec3 f = forward / len;
  vec3 r = glm::cross(up, f);
  // With up parallel to forward the cross product vanishes, so an axis that is not parallel to f
  // stands in for up.
  if (glm::length(r) < 1e-6f) r = glm::cross(std::fabs(f.y) < 0.9f ? vec3(0, 1, 0) : vec3(1, 0, 0), f);
  r = glm::normalize(r);
  vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

}  // namespace engine
