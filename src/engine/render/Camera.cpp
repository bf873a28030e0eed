/*
 * Keeps the process-wide list of enabled cameras and turns a camera's fields and its object's
 * transform into a CameraView, which does the projection maths. OnEnable and OnDisable maintain
 * the list, and main() searches it in the order the cameras were enabled. Sizes in pixels come
 * from the target texture when there is one, else from the screen.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

namespace engine {

std::vector<Camera*>& Camera::enabledCameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}
const std::vector<Camera*>& Camera::allCameras() { return enabledCameras(); }

// The list holds raw pointers, so a camera destroyed while enabled has to take itself out.
Camera::~Camera() { OnDisable(); }

void Camera::OnEnable() {
  auto& cameras = enabledCameras();
  // Enabling twice must not list a camera twice.
  if (std::find(cameras.begin(), cameras.end(), this) == cameras.end()) cameras.push_back(this);
}

void Camera::OnDisable() { std::erase(enabledCameras(), this); }

void Camera::ReadFields(FieldReader& f) {
  f.Read("fieldOfView", fieldOfView);
  f.Read("near", nearClipPlane);
  f.Read("far", farClipPlane);
  f.Read("clearColor", clearColor);
  f.Read("depth", depth);
  // Checked after the reads, so the defaults of absent fields are checked together with the given
  // ones.
  if (fieldOfView <= 0.0f || fieldOfView >= 180.0f) f.Error("fieldOfView", "must be between 0 and 180 degrees");
  if (nearClipPlane <= 0.0f || farClipPlane <= nearClipPlane) f.Error("near", "needs 0 < near < far");
  bool on = enabled();
  if (f.Read("enabled", on)) SetEnabled(on);
}

int Camera::pixelWidth() const { return targetTexture ? targetTexture->width() : Screen::width; }
int Camera::pixelHeight() const { return targetTexture ? targetTexture->height() : Screen::height; }

CameraView Camera::view() const {
  CameraView v;
  v.position = transform().position();
  v.rotation = transform().rotation();
  v.fieldOfView = fieldOfView;
  v.nearClip = nearClipPlane;
  v.farClip = farClipPlane;
  // At least one pixel each way: a width of zero would make the aspect zero, which the projection
  // divides by.
  v.pixelSize = ivec2(std::max(pixelWidth(), 1), std::max(pixelHeight(), 1));
  return v;
}

vec3 Camera::ScreenToViewportPoint(vec3 screen) const {
  return vec3(screen.x / static_cast<float>(std::max(pixelWidth(), 1)), screen.y / static_cast<float>(std::max(pixelHeight(), 1)),
              screen.z);
}

vec3 Camera::ViewportToScreenPoint(vec3 viewport) const {
  return vec3(viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()), viewport.z);
}

Camera* Camera::main() {
  auto& cameras = enabledCameras();
  for (Camera* c : cameras)
    if (c->CompareTag("MainCamera")) return c;
  return cameras.empty() ? nullptr : cameras.front();
}

}  // namespace engine
