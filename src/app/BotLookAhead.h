#pragma once
// What the bot sees ahead of the runner in one look: the colliders in the stretch of track its eyes
// cover, found with one broadphase query, and sight lines through them tested against each shape
// directly, so that a look costs one query and a few dozen cheap tests instead of a ray cast per line.
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"

namespace app {

struct Sighting {
  const engine::GameObject* object = nullptr;
  int collider = 0;       // which of the look's colliders (0 .. count() - 1)
  float distance = 0.0f;  // along the sight line to where it enters the shape
  bool inside = false;    // the line starts inside it
};

class LookAhead {
 public:
  // Takes in every collider, triggers included, whose bounds meet `region`.
  explicit LookAhead(const engine::Bounds& region);
  // What a sight line from `origin` along unit `direction` meets within `reach`, nearest first (in
  // the colliders' order where equally near), into `out`; only colliders within the region are seen.
  void along(engine::vec3 origin, engine::vec3 direction, float reach, std::vector<Sighting>& out) const;
  int count() const { return static_cast<int>(seen_.size()); }

 private:
  struct Seen {
    engine::Collider* collider;
    engine::Bounds bounds;  // taken once per look: most lines pass most colliders by
    engine::Collider::RayFrame frame;
  };
  std::vector<Seen> seen_;
};

}  // namespace app
