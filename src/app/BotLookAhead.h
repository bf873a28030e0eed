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
  float distance = 0.0f;  // along the sight line to where it enters the shape
  bool inside = false;    // the line starts inside it
};

class LookAhead {
 public:
  // Takes in every collider, triggers included, whose bounds meet `region`.
  explicit LookAhead(const engine::Bounds& region);
  // What a sight line from `origin` along unit `direction` meets within `reach`, nearest first; only
  // colliders within the region are seen.
  std::vector<Sighting> along(engine::vec3 origin, engine::vec3 direction, float reach) const;

 private:
  struct Seen {
    engine::Collider* collider;
    engine::Bounds bounds;  // taken once per look: most lines pass most colliders by
  };
  std::vector<Seen> seen_;
};

}  // namespace app
