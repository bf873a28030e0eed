#include "app/BotLookAhead.h"

#include <algorithm>

#include "engine/physics/Physics.h"

namespace app {

LookAhead::LookAhead(const engine::Bounds& region)
    : colliders_(engine::Physics::OverlapBounds(region, engine::LayerMask::Everything,
                                                engine::QueryTriggerInteraction::Collide)) {}

std::vector<Sighting> LookAhead::along(engine::vec3 origin, engine::vec3 direction, float reach) const {
  std::vector<Sighting> seen;
  for (const engine::Collider* c : colliders_) {
    engine::ShapeEntry entry;
    if (c->RayEntry(origin, direction, reach, entry)) seen.push_back({c->gameObject(), entry.distance, entry.inside});
  }
  std::stable_sort(seen.begin(), seen.end(), [](const Sighting& a, const Sighting& b) { return a.distance < b.distance; });
  return seen;
}

}  // namespace app
