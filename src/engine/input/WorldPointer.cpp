/*
 * Casts a ray from the main camera through a window pixel and returns the first hit object the
 * caller's predicate accepts.
 */
#include "engine/input/WorldPointer.h"

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace engine {

GameObject* WorldObjectAt(vec2 pixels, const std::function<bool(GameObject*)>& hears) {
  Camera* camera = Camera::main();
  if (!camera) return nullptr;
  Ray ray = camera->ScreenPointToRay(pixels);
  auto hits = Physics::RaycastAllUnsynced(ray.origin, ray.direction, camera->farClipPlane, camera->cullingMask,
                                          QueryTriggerInteraction::Collide);
  // Does no sorting, so it relies on the query listing nearer hits first.
  for (const RaycastHit& hit : hits)
    if (hit.gameObject && hears(hit.gameObject)) return hit.gameObject;
  return nullptr;
}

}  // namespace engine
