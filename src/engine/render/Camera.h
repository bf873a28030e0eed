#pragma once
// A perspective camera on an object: it looks along the object's forward (+z). Cameras draw in the
// order of `depth` (lowest first); one with a targetTexture draws into it instead of the screen.
// Screen points are pixels with the origin at the bottom left; viewport points run 0..1.
#include <cstdint>
#include <vector>

#include "engine/render/CameraView.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"

namespace engine {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  vec4 clearColor{0.53f, 0.81f, 0.92f, 1.0f};
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  float depth = 0.0f;
  uint32_t cullingMask = ~0u;  // layers this camera draws
  RenderTexturePtr targetTexture;

  ~Camera() override;
  void OnEnable() override;
  void OnDisable() override;
  void ReadFields(FieldReader& fields) override;

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const { return view().aspect(); }
  CameraView view() const;

  vec3 ScreenToViewportPoint(vec3 screen) const;
  vec3 ViewportToScreenPoint(vec3 viewport) const;
  vec3 WorldToViewportPoint(vec3 world) const { return view().WorldToViewportPoint(world); }
  vec3 WorldToScreenPoint(vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
  vec3 ViewportToWorldPoint(vec3 viewport) const { return view().ViewportToWorldPoint(viewport); }
  vec3 ScreenToWorldPoint(vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }
  Ray ViewportPointToRay(vec2 viewport) const { return view().ViewportPointToRay(viewport); }
  Ray ScreenPointToRay(vec2 screen) const { return ViewportPointToRay(vec2(ScreenToViewportPoint(vec3(screen, 0.0f)))); }

  // The first enabled camera tagged "MainCamera", else the first enabled camera; nullptr when none.
  static Camera* main();
  // Every enabled camera, in the order they were enabled.
  static const std::vector<Camera*>& allCameras();

 private:
  static std::vector<Camera*>& enabledCameras();
};

}  // namespace engine
