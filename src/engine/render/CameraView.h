#pragma once
// Where a view looks from and how it projects: the maths behind every camera, usable without a scene
// (model views and tests) and without a GPU. Views are left-handed: +x right, +y up, +z forward.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

struct Ray {
  vec3 origin{0.0f};
  vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
  vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct CameraView {
  vec3 position{0.0f};
  quat rotation{1, 0, 0, 0};
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  ivec2 pixelSize{1, 1};      // the picture it draws, in pixels

  float aspect() const { return pixelSize.y > 0 ? static_cast<float>(pixelSize.x) / static_cast<float>(pixelSize.y) : 1.0f; }
  vec3 forward() const { return rotation * vec3(0, 0, 1); }
  mat4 viewMatrix() const;
  mat4 projectionMatrix() const;
  mat4 viewProjection() const { return projectionMatrix() * viewMatrix(); }

  // Viewport: (0, 0) bottom left to (1, 1) top right; z is the distance in front of the view.
  vec3 WorldToViewportPoint(vec3 world) const;
  vec3 ViewportToWorldPoint(vec3 viewport) const;
  // From the near plane through the viewport point.
  Ray ViewportPointToRay(vec2 viewport) const;
};

}  // namespace engine
