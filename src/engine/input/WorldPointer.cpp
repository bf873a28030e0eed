#include "engine/input/WorldPointer.h"

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace engine {

GameObject* WorldObjectAt(vec2 pixels) {
  Camera* camera = Camera::main();
  if (!camera) return nullptr;
  Ray ray = camera->ScreenPointToRay(pixels);
  auto hits = Physics::RaycastAllUnsynced(ray.origin, ray.direction, camera->farClipPlane, camera->cullingMask,
                                          QueryTriggerInteraction::Collide);
  return hits.empty() ? nullptr : hits.front().gameObject;
}

}  // namespace engine
