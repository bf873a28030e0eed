#include "app/BotLookAhead.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Physics.h"

namespace app {

namespace {

// Whether the line passes through the box within reach (the slab test).
bool Crosses(const engine::Bounds& box, engine::vec3 origin, engine::vec3 direction, float reach) {
  float enter = 0.0f, leave = reach;
  for (int axis = 0; axis < 3; ++axis) {
    const float lo = box.center[axis] - box.extents[axis], hi = box.center[axis] + box.extents[axis];
    if (std::fabs(direction[axis]) < 1e-9f) {
      if (origin[axis] < lo || origin[axis] > hi) return false;
      continue;
    }
    float a = (lo - origin[axis]) / direction[axis], b = (hi - origin[axis]) / direction[axis];
    enter = std::max(enter, std::min(a, b));
    leave = std::min(leave, std::max(a, b));
    if (enter > leave) return false;
  }
  return true;
}

}  // namespace

LookAhead::LookAhead(const engine::Bounds& region) {
  for (engine::Collider* c :
       engine::Physics::OverlapBounds(region, engine::LayerMask::Everything, engine::QueryTriggerInteraction::Collide))
    seen_.push_back({c, c->bounds()});
}

std::vector<Sighting> LookAhead::along(engine::vec3 origin, engine::vec3 direction, float reach) const {
  std::vector<Sighting> seen;
  for (const Seen& s : seen_) {
    engine::ShapeEntry entry;
    if (Crosses(s.bounds, origin, direction, reach) && s.collider->RayEntry(origin, direction, reach, entry))
      seen.push_back({s.collider->gameObject(), entry.distance, entry.inside});
  }
  std::stable_sort(seen.begin(), seen.end(), [](const Sighting& a, const Sighting& b) { return a.distance < b.distance; });
  return seen;
}

}  // namespace app
