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
    seen_.push_back({c, c->bounds(), c->rayFrame()});
}

void LookAhead::along(engine::vec3 origin, engine::vec3 direction, float reach, std::vector<Sighting>& out) const {
  out.clear();
  for (size_t i = 0; i < seen_.size(); ++i) {
    const Seen& s = seen_[i];
    engine::ShapeEntry entry;
    if (!Crosses(s.bounds, origin, direction, reach) || !s.collider->RayEntry(s.frame, origin, direction, reach, entry))
      continue;
    // Kept in order as they come: a line meets a handful, and equally near ones keep the colliders' order.
    Sighting seen{s.collider->gameObject(), static_cast<int>(i), entry.distance, entry.inside};
    auto at = out.end();
    while (at != out.begin() && seen.distance < (at - 1)->distance) --at;
    out.insert(at, seen);
  }
}

}  // namespace app
