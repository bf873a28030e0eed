#pragma once
// Moving convex shapes through the world: sweeps that find the first solid collider in the way, the
// collide-and-slide move built on them (character movers and code-moved bodies), and pushing a shape out
// of the colliders it overlaps.
#include <btBulletDynamicsCommon.h>

#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;

// One convex shape of the moving thing, placed relative to its pose.
struct SweepPart {
  const btConvexShape* shape = nullptr;
  btTransform local = btTransform::getIdentity();
  Collider* collider = nullptr;  // whose layer decides what it meets
};

struct SweepHit {
  float distance = 0.0f;  // along the motion
  vec3 normal{0.0f};      // of the surface hit, towards the moving shape
  vec3 point{0.0f};
  Collider* collider = nullptr;
  Collider* self = nullptr;  // the moving part that met it
};

// Says whether a part may be stopped by a collider (triggers are never met).
using SweepFilter = std::function<bool(const SweepPart& part, const Collider& other)>;

struct SweepQuery {
  btCollisionWorld* world = nullptr;
  std::vector<SweepPart> parts;
  btQuaternion rotation = btQuaternion::getIdentity();
  const btCollisionObject* self = nullptr;  // skipped outright
  SweepFilter filter;
  float skin = 0.01f;  // the gap kept in front of whatever stops the move
};

// The first solid surface met when moving from `from` by `motion`; surfaces the motion grazes or
// leaves are ignored, so a shape resting on a floor can slide along it.
bool Sweep(const SweepQuery& q, vec3 from, vec3 motion, SweepHit& hit);

// Moves as far as it can, sliding along what it meets, for up to `iterations` surfaces. `onHit` may
// reshape the rest of the motion (already projected onto the surface).
vec3 SlideMove(const SweepQuery& q, vec3 from, vec3 motion, int iterations,
               const std::function<void(const SweepHit&, vec3& remaining)>& onHit = {});

// The translation that takes the parts out of the solid colliders they overlap at `position`.
vec3 PushOut(const SweepQuery& q, vec3 position);

}  // namespace engine
