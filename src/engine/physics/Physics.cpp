/*
 * Answers scene queries against the current PhysicsWorld and edits the layer matrix. Rays and
 * overlaps run in two stages: Bullet's broadphase hands candidate objects to a callback, then the
 * pieces of each are resolved to colliders, filtered and tested one by one; the sphere sweep
 * leaves the shape test to Bullet as well. Apart from the unsynced ray, queries call
 * SyncTransforms before they look, and without a world they report nothing. Matrix edits only
 * change the masks and raise a version, which the world compares at its next sync.
 */
#include "engine/physics/Physics.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <functional>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// Rays longer than this are cut (Bullet cannot cast to infinity).
constexpr float kLongestQuery = 1e5f;

bool queryHitsTriggers(QueryTriggerInteraction q) {
  return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
}

// Filters in two steps, because a body's pieces share one Bullet object but may sit on different
// layers. objectMayPass drops whole trigger objects early, as those carry the no-contact-response
// flag; accepts then decides per collider, and also turns away the null that ColliderOf can
// return.
struct QueryFilter {
  uint32_t mask;
  bool triggers;
  bool objectMayPass(const btCollisionObject* o) const { return triggers || o->hasContactResponse(); }
  bool accepts(const Collider* c) const {
    // Bit n of the mask stands for layer n: with mask 8 (binary 1000), a collider on layer 3 gives
    // 8 >> 3 = 1 and passes, one on layer 2 gives 2 & 1 = 0 and is dropped.
    return c && ((mask >> c->gameObject()->layer()) & 1u) && (triggers || !c->isTrigger());
  }
};

// The objects whose broadphase boxes the ray passes through, nearest box first or not.
class RayProxies : public btBroadphaseRayCallback {
 public:
  RayProxies(QueryFilter filter, const btVector3& from, const btVector3& to) : filter_(filter) {
    btVector3 dir = (to - from).normalized();
    // These base class fields drive Bullet's box test. An axis the ray does not move along gets a
    // huge inverse instead of a division by zero.
    for (int i = 0; i < 3; ++i) m_rayDirectionInverse[i] = dir[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / dir[i];
    for (int i = 0; i < 3; ++i) m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
    // With a unit direction this is the ray's length: from (0,0,0) to (0,0,10) it is 10, so boxes
    // beyond the end are not met.
    m_lambda_max = dir.dot(to - from);
  }
  bool process(const btBroadphaseProxy* proxy) override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o && filter_.objectMayPass(o)) objects.push_back(o);
    return true;
  }
  std::vector<const btCollisionObject*> objects;

 private:
  QueryFilter filter_;
};

// `c` must not be null; callers pass only colliders that the filter accepted. The rigidbody stays
// null for a collider without one.
RaycastHit makeHit(Collider* c, float distance, vec3 normal, vec3 point) {
  RaycastHit h;
  h.collider = c;
  h.gameObject = c->gameObject();
  h.rigidbody = c->attachedRigidbody();
  h.point = point;
  h.normal = normal;
  h.distance = distance;
  return h;
}

// Bullet finds what the ray passes near; each shape is then met by its own exact test, which costs a
// fraction of Bullet's convex cast. As with Bullet's ray test, a shape the ray starts inside is not met.
std::vector<RaycastHit> castRay(vec3 origin, vec3 direction, float maxDistance, QueryFilter filter, bool nearestOnly,
                                bool sync = true) {
  std::vector<RaycastHit> out;
  PhysicsWorld* w = PhysicsWorld::Current();
  float length = glm::length(direction);
  // Written as !(x > 0) so that a NaN distance is refused too. The length check keeps the division
  // below away from zero.
  if (!w || length < 1e-9f || !(maxDistance > 0.0f)) return out;
  if (sync) w->SyncTransforms();
  vec3 dir = direction / length;
  // The default distance is INFINITY, which would make the end point non-finite; it becomes 1e5
  // here.
  float reach = std::min(maxDistance, kLongestQuery);
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
  RayProxies proxies(filter, from, to);
  w->bullet().getBroadphase()->rayTest(from, to, proxies);
  struct Found {
    Collider* collider;
    ShapeEntry entry;
  };
  std::vector<Found> hits;
  for (const btCollisionObject* o : proxies.objects) {
    const btCollisionShape* shape = o->getCollisionShape();
    int pieces = shape->isCompound() ? static_cast<const btCompoundShape*>(shape)->getNumChildShapes() : 1;
    for (int i = 0; i < pieces; ++i) {
      // In a compound, child i stands for one collider; for a plain shape the index is not used
      // and the shape itself names its collider.
      Collider* c = PhysicsWorld::ColliderOf(o, shape->isCompound() ? i : -1);
      ShapeEntry entry;
      if (filter.accepts(c) && c->RayEntry(origin, dir, reach, entry) && !entry.inside) hits.push_back({c, entry});
    }
  }
  auto nearer = [](const Found& a, const Found& b) { return a.entry.distance < b.entry.distance; };
  if (nearestOnly) {
    // The first of the nearest, as the sorted list would have it first.
    if (auto f = std::min_element(hits.begin(), hits.end(), nearer); f != hits.end())
      out.push_back(makeHit(f->collider, f->entry.distance, f->entry.normal, origin + dir * f->entry.distance));
    return out;
  }
  // A stable sort keeps hits at equal distance in the order they were found, so the first entry is
  // the one the nearestOnly branch would pick.
  std::stable_sort(hits.begin(), hits.end(), nearer);
  for (const Found& f : hits) out.push_back(makeHit(f.collider, f.entry.distance, f.entry.normal, origin + dir * f.entry.distance));
  return out;
}

// Keeps the nearest accepted hit of a sweep: Bullet reports only hits closer than
// m_closestHitFraction, so each accepted one replaces the last. `collider` stays null if nothing
// was accepted.
class SphereSweepCallback : public btCollisionWorld::ConvexResultCallback {
 public:
  explicit SphereSweepCallback(QueryFilter filter) : filter_(filter) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter_.objectMayPass(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    // For a compound, Bullet puts the child's index in m_triangleIndex.
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = PhysicsWorld::ColliderOf(r.m_hitCollisionObject, child);
    // Returning the fraction unchanged lets the sweep go on, so a filtered collider does not hide
    // one behind it.
    if (!filter_.accepts(c)) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    collider = c;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    point = r.m_hitPointLocal;
    return m_closestHitFraction;
  }
  Collider* collider = nullptr;
  btVector3 normal, point;

 private:
  QueryFilter filter_;
};

// The pieces whose world boxes meet `box` and that `meets` accepts (none: the box is enough).
class BoundsCallback : public btBroadphaseAabbCallback {
 public:
  BoundsCallback(QueryFilter filter, const Bounds& box, std::function<bool(const Collider&)> meets = {})
      : filter_(filter), box_(box), meets_(std::move(meets)) {}
  bool process(const btBroadphaseProxy* proxy) override {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!object || !filter_.objectMayPass(object)) return true;
    const btCollisionShape* shape = object->getCollisionShape();
    // A body's pieces share one object: each piece is looked at on its own.
    int pieces = shape->isCompound() ? static_cast<const btCompoundShape*>(shape)->getNumChildShapes() : 1;
    for (int i = 0; i < pieces; ++i) {
      Collider* c = PhysicsWorld::ColliderOf(object, shape->isCompound() ? i : -1);
      // Broadphase boxes can be larger than the colliders and a compound's box spans all its
      // pieces, so each piece's own bounds are checked again. The filter comes first, as it
      // rejects null, and the costlier `meets_` runs only on pieces whose boxes meet.
      if (filter_.accepts(c) && c->bounds().Intersects(box_) && (!meets_ || meets_(*c)) &&
          std::find(found.begin(), found.end(), c) == found.end())
        found.push_back(c);
    }
    return true;
  }
  std::vector<Collider*> found;

 private:
  QueryFilter filter_;
  Bounds box_;
  std::function<bool(const Collider&)> meets_;
};

}  // namespace

// Writes both rows so that the matrix stays symmetric: ignoring 2 and 5 clears bit 5 of row 2 and
// bit 2 of row 5. Layers wrap into 0 to 31, so 33 counts as 1.
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  a &= 31;
  b &= 31;
  if (ignore) {
    collisionMasks_[a] &= ~(1u << b);
    collisionMasks_[b] &= ~(1u << a);
  } else {
    collisionMasks_[a] |= 1u << b;
    collisionMasks_[b] |= 1u << a;
  }
  // Without a new version the world would keep pairs already filtered by the old masks.
  ++matrixVersion_;
}

bool Physics::GetIgnoreLayerCollision(int a, int b) { return !LayersCollide(a, b); }

void Physics::ResetSettings() {
  gravity = vec3(0.0f, -9.81f, 0.0f);
  queriesHitTriggers = true;
  std::fill(std::begin(collisionMasks_), std::end(collisionMasks_), ~0u);
  // The version is raised rather than zeroed, so a holder of an earlier value still sees a change.
  ++matrixVersion_;
}

bool Physics::Raycast(vec3 origin, vec3 direction, float maxDistance, RaycastHit& hit, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
  auto hits = castRay(origin, direction, maxDistance, {layerMask, queryHitsTriggers(triggers)}, true);
  // On a miss `hit` keeps whatever the caller had in it.
  if (hits.empty()) return false;
  hit = hits.front();
  return true;
}

bool Physics::Raycast(vec3 origin, vec3 direction, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
  RaycastHit hit;
  return Raycast(origin, direction, maxDistance, hit, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(vec3 origin, vec3 direction, float maxDistance, uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
  return castRay(origin, direction, maxDistance, {layerMask, queryHitsTriggers(triggers)}, false);
}

std::vector<RaycastHit> Physics::RaycastAllUnsynced(vec3 origin, vec3 direction, float maxDistance, uint32_t layerMask,
                                                    QueryTriggerInteraction triggers) {
  return castRay(origin, direction, maxDistance, {layerMask, queryHitsTriggers(triggers)}, false, false);
}

bool Physics::SphereCast(vec3 origin, float radius, vec3 direction, float maxDistance, RaycastHit& hit,
                         uint32_t layerMask, QueryTriggerInteraction triggers) {
  PhysicsWorld* w = PhysicsWorld::Current();
  float length = glm::length(direction);
  if (!w || length < 1e-9f || !(maxDistance > 0.0f) || radius <= 0.0f) return false;
  w->SyncTransforms();
  vec3 dir = direction / length;
  float reach = std::min(maxDistance, kLongestQuery);
  btSphereShape sphere(radius);
  btTransform from(btQuaternion::getIdentity(), ToBt(origin));
  btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * reach));
  SphereSweepCallback cb({layerMask, queryHitsTriggers(triggers)});
  w->bullet().convexSweepTest(&sphere, from, to, cb);
  if (!cb.collider) return false;
  // The fraction is of the whole sweep: 0.25 with a reach of 20 gives a distance of 5.
  hit = makeHit(cb.collider, cb.m_closestHitFraction * reach, ToGlm(cb.normal.normalized()),
                ToGlm(cb.point));
  return true;
}

std::vector<Collider*> Physics::OverlapBounds(const Bounds& box, uint32_t layerMask, QueryTriggerInteraction triggers) {
  PhysicsWorld* w = PhysicsWorld::Current();
  if (!w) return {};
  w->SyncTransforms();
  BoundsCallback cb({layerMask, queryHitsTriggers(triggers)}, box);
  w->bullet().getBroadphase()->aabbTest(ToBt(box.min()), ToBt(box.max()), cb);
  return cb.found;
}

// Each piece near the sphere is met by its own distance test, a fraction of what Bullet's contact
// test costs for a large sphere among many shapes.
std::vector<Collider*> Physics::OverlapSphere(vec3 center, float radius, uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
  PhysicsWorld* w = PhysicsWorld::Current();
  if (!w || radius <= 0.0f) return {};
  w->SyncTransforms();
  const Bounds box{center, vec3(radius)};
  BoundsCallback cb({layerMask, queryHitsTriggers(triggers)}, box,
                    [&](const Collider& c) { return c.DistanceTo(center) <= radius; });
  w->bullet().getBroadphase()->aabbTest(ToBt(box.min()), ToBt(box.max()), cb);
  return cb.found;
}

}  // namespace engine
