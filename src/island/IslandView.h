#pragma once
// Where the island screens stand: in front of the main camera wherever the level left it, at an offset
// in the camera's own axes, and level with the sea (turned only about the vertical).
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

namespace game {

inline void PlaceBeforeCamera(engine::Transform& t, engine::vec3 offset) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const engine::Transform& eye = camera->transform();
  t.SetPosition(eye.TransformPoint(offset));
  t.SetEulerAngles(engine::vec3(0.0f, eye.eulerAngles().y, 0.0f));
}

}  // namespace game
