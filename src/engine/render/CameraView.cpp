/*
 * Converts between world space and viewport points for a left-handed perspective view.
 * ViewportToWorldPoint undoes WorldToViewportPoint without inverting a matrix, and rays are built
 * on it.
 */
#include "engine/render/CameraView.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

mat4 CameraView::viewMatrix() const {
  // The inverse of the view's pose: position is undone first, then rotation. The conjugate is the
  // inverse only of a unit quaternion.
  return glm::mat4_cast(glm::conjugate(rotation)) * glm::translate(mat4(1.0f), -position);
}

mat4 CameraView::projectionMatrix() const {
  return glm::perspectiveLH_NO(fieldOfView * Mathf::Deg2Rad, aspect(), nearClip, farClip);
}

vec3 CameraView::WorldToViewportPoint(vec3 world) const {
  vec4 eye = viewMatrix() * vec4(world, 1.0f);
  vec4 clip = projectionMatrix() * eye;
  vec2 ndc = clip.w != 0.0f ? vec2(clip) / clip.w : vec2(0.0f);
  // The z is view depth, not clip depth, so the result can go straight back into
  // ViewportToWorldPoint.
  return vec3(ndc * 0.5f + 0.5f, eye.z);
}

vec3 CameraView::ViewportToWorldPoint(vec3 viewport) const {
  // The view-space point at depth z on the line through the viewport point.
  float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  vec2 ndc = vec2(viewport) * 2.0f - 1.0f;
  vec3 eye(ndc.x * tanHalf * aspect() * viewport.z, ndc.y * tanHalf * viewport.z, viewport.z);
  return position + rotation * eye;
}

Ray CameraView::ViewportPointToRay(vec2 viewport) const {
  vec3 origin = ViewportToWorldPoint(vec3(viewport, nearClip));
  return Ray{origin, glm::normalize(origin - position)};
}

}  // namespace engine
