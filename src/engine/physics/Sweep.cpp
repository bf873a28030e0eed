#include "engine/physics/Sweep.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

// Bullet's convex cast takes a gap this small for a touch.
constexpr btScalar kCastTouch = 0.001f;
// Closer than this, a shape on a face rests on it: well within the touch, so Bullet would stop it at once.
constexpr btScalar kRestingGap = 1e-4f;

// A shape's box in the frame of a box object, and the box's half extents, margin included; false when
// the object is not a box.
bool inBoxFrame(const btConvexShape& shape, const btTransform& pose, const btCollisionObject& object,
                btTransform& toBox, btVector3& lo, btVector3& hi, btVector3& half) {
  const btCollisionShape* other = object.getCollisionShape();
  if (other->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
  half = static_cast<const btBoxShape*>(other)->getHalfExtentsWithMargin();
  toBox = object.getWorldTransform().inverse();
  shape.getAabb(toBox * pose, lo, hi);
  return true;
}

// Whether a shape at `pose`, moved by `motion`, stays clear of a box object the whole way (the
// broadphase's boxes are loose and bring in near misses): then it can neither be stopped by it nor
// overlap it, and Bullet's test of the pair is not needed. Worked out on the axes of the box, with
// the shape's box in that frame, which is never smaller than the shape. A shape that touches the box
// is left to Bullet, which may find it caught on an edge.
bool staysClearOfBox(const btConvexShape& shape, const btTransform& pose, const btVector3& motion,
                     const btCollisionObject& object) {
  btTransform toBox;
  btVector3 lo, hi, half;
  if (!inBoxFrame(shape, pose, object, toBox, lo, hi, half)) return false;
  half += btVector3(kCastTouch, kCastTouch, kCastTouch);
  const btVector3 m = toBox.getBasis() * motion;
  for (int axis = 0; axis < 3; ++axis)
    if (lo[axis] + std::min(m[axis], btScalar(0)) > half[axis] || hi[axis] + std::max(m[axis], btScalar(0)) < -half[axis])
      return true;
  return false;
}

// Whether a shape at `pose` at most touches a box object, as a mover standing on a floor does: shapes
// that only touch overlap by nothing, so the pair adds nothing to a push out.
bool atMostTouchesBox(const btConvexShape& shape, const btTransform& pose, const btCollisionObject& object) {
  btTransform toBox;
  btVector3 lo, hi, half;
  if (!inBoxFrame(shape, pose, object, toBox, lo, hi, half)) return false;
  for (int axis = 0; axis < 3; ++axis)
    if (lo[axis] >= half[axis] || hi[axis] <= -half[axis]) return true;
  return false;
}

// An upright capsule's lowest core point in a box object's frame, with the box's core half extents
// (margin left out); false unless the shape is a capsule standing upright on a box's axis.
bool capsuleFootOnBox(const btConvexShape& shape, const btTransform& pose, const btCollisionObject& object,
                      btTransform& toBox, btVector3& lowest, btVector3& core) {
  const btCollisionShape* other = object.getCollisionShape();
  if (other->getShapeType() != BOX_SHAPE_PROXYTYPE || shape.getShapeType() != CAPSULE_SHAPE_PROXYTYPE) return false;
  const auto& capsule = static_cast<const btCapsuleShape&>(shape);
  toBox = object.getWorldTransform().inverse();
  const btTransform local = toBox * pose;
  const btVector3 axis = local.getBasis().getColumn(capsule.getUpAxis());
  if (std::fabs(axis.y()) < 1.0f - 1e-6f) return false;
  core = static_cast<const btBoxShape*>(other)->getHalfExtentsWithoutMargin();
  lowest = local.getOrigin() - axis * (capsule.getHalfHeight() * (axis.y() > 0.0f ? 1.0f : -1.0f));
  return true;
}

bool overFaceInside(const btVector3& lowest, const btVector3& core) {
  return std::fabs(lowest.x()) < core.x() && std::fabs(lowest.z()) < core.z();
}

// Whether an upright capsule standing over the inside of a box's top face (its lowest core point above
// it), moved level or away, slides over the box: the face is then the nearest part of the box, and
// Bullet's cast finds either nothing or a touch along the motion, which stops nothing. The commonest
// sweep of all (a mover's step along the floor it stands on), settled without Bullet's cast.
bool slidesOverBox(const btConvexShape& shape, const btTransform& pose, const btVector3& motion,
                   const btCollisionObject& object) {
  btTransform toBox;
  btVector3 lowest, core;
  if (!capsuleFootOnBox(shape, pose, object, toBox, lowest, core) || (toBox.getBasis() * motion).y() < 0.0f) return false;
  return lowest.y() > core.y() && overFaceInside(lowest, core);
}

// Whether an upright capsule resting on the inside of a box's top face (within kRestingGap) is
// moved straight down into it (a mover standing on the floor, looking for it): Bullet's cast finds
// the face at once, no distance along, and so does this, without the cast. `normal` and `point` are
// the face's, in the world.
bool restsOnBox(const btConvexShape& shape, const btTransform& pose, const btVector3& motion, const btCollisionObject& object,
                btVector3& normal, btVector3& point) {
  btTransform toBox;
  btVector3 lowest, core, lo, hi, half;
  if (!capsuleFootOnBox(shape, pose, object, toBox, lowest, core) || !overFaceInside(lowest, core)) return false;
  const btVector3 m = toBox.getBasis() * motion;
  if (m.x() != 0.0f || m.z() != 0.0f || m.y() >= 0.0f) return false;
  inBoxFrame(shape, pose, object, toBox, lo, hi, half);
  if (std::fabs(lo.y() - half.y()) > kRestingGap) return false;
  const btTransform& box = object.getWorldTransform();
  normal = box.getBasis().getColumn(1);
  point = box * btVector3(lowest.x(), half.y(), lowest.z());
  return true;
}

class SweepCallback : public btCollisionWorld::ConvexResultCallback {
 public:
  SweepCallback(const SweepQuery& q, const SweepPart& part, const btTransform& start, const btVector3& motion)
      : q_(q), part_(part), start_(start), motion_(motion), direction_(motion.normalized()) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (object == q_.self || !object->hasContactResponse() || staysClearOfBox(*part_.shape, start_, motion_, *object) ||
        slidesOverBox(*part_.shape, start_, motion_, *object))
      return false;
    btVector3 n, p;
    if (!restsOnBox(*part_.shape, start_, motion_, *object, n, p)) return true;
    // Taken as Bullet's cast would hand it over, in the same turn. Bullet asks through a const
    // callback; the callback itself is not const.
    btCollisionWorld::LocalConvexResult hit(object, nullptr, n, p, 0.0f);
    const_cast<SweepCallback*>(this)->addSingleResult(hit, true);
    return false;
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* other = PhysicsWorld::ColliderOf(r.m_hitCollisionObject, child);
    if (!other || other == part_.collider || (q_.filter && !q_.filter(part_, *other))) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Grazing or moving away: the surface does not stop the move.
    if (n.dot(direction_) > -1e-3f) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    normal = n.normalized();
    point = r.m_hitPointLocal;
    collider = other;
    return m_closestHitFraction;
  }

  btVector3 normal{0, 1, 0};
  btVector3 point{0, 0, 0};
  Collider* collider = nullptr;

 private:
  const SweepQuery& q_;
  const SweepPart& part_;
  btTransform start_;
  btVector3 motion_, direction_;
};

class OverlapCallback : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapCallback(const SweepQuery& q, const SweepPart& part, const btCollisionObject* probe)
      : q_(q), part_(part), probe_(probe) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object != q_.self && object != probe_ && object->hasContactResponse() &&
           !atMostTouchesBox(*part_.shape, probe_->getWorldTransform(), *object);
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    bool probeIsA = w0->getCollisionObject() == probe_;
    const btCollisionObject* object = probeIsA ? w1->getCollisionObject() : w0->getCollisionObject();
    Collider* other = PhysicsWorld::ColliderOf(object, probeIsA ? index1 : index0);
    float depth = -cp.getDistance();
    if (!other || depth <= 0.0f || other == part_.collider || (q_.filter && !q_.filter(part_, *other))) return 0;
    // The normal on B points towards A.
    vec3 n = ToGlm(cp.m_normalWorldOnB) * (probeIsA ? 1.0f : -1.0f);
    // The deepest overlap along each direction decides: overlaps on the same side do not add up.
    for (int axis = 0; axis < 3; ++axis) {
      float v = n[axis] * depth;
      if (v > 0.0f) positive[axis] = std::max(positive[axis], v);
      else negative[axis] = std::min(negative[axis], v);
    }
    return 0;
  }

  vec3 positive{0.0f}, negative{0.0f};

 private:
  const SweepQuery& q_;
  const SweepPart& part_;
  const btCollisionObject* probe_;
};

}  // namespace

bool Sweep(const SweepQuery& q, vec3 from, vec3 motion, SweepHit& hit) {
  float length = glm::length(motion);
  if (length < 1e-7f) return false;
  bool found = false;
  float best = 1.0f;
  for (const SweepPart& part : q.parts) {
    btTransform start = btTransform(q.rotation, ToBt(from)) * part.local;
    btTransform end = start;
    end.setOrigin(start.getOrigin() + ToBt(motion));
    SweepCallback cb(q, part, start, ToBt(motion));
    cb.m_closestHitFraction = best;
    q.world->convexSweepTest(part.shape, start, end, cb);
    if (cb.collider && cb.m_closestHitFraction <= best) {
      best = cb.m_closestHitFraction;
      found = true;
      hit.distance = best * length;
      hit.normal = ToGlm(cb.normal);
      hit.point = ToGlm(cb.point);
      hit.collider = cb.collider;
      hit.self = part.collider;
    }
  }
  return found;
}

vec3 SlideMove(const SweepQuery& q, vec3 from, vec3 motion, int iterations,
               const std::function<void(const SweepHit&, vec3& remaining)>& onHit) {
  vec3 position = from;
  vec3 remaining = motion;
  for (int i = 0; i < iterations; ++i) {
    float length = glm::length(remaining);
    if (length < 1e-6f) break;
    SweepHit hit;
    if (!Sweep(q, position, remaining, hit)) {
      position += remaining;
      break;
    }
    float advance = std::max(0.0f, hit.distance - q.skin);
    vec3 direction = remaining / length;
    position += direction * advance;
    remaining -= direction * advance;
    remaining -= glm::dot(remaining, hit.normal) * hit.normal;
    if (onHit) onHit(hit, remaining);
  }
  return position;
}

vec3 PushOut(const SweepQuery& q, vec3 position) {
  vec3 push(0.0f);
  for (const SweepPart& part : q.parts) {
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btConvexShape*>(part.shape));
    probe.setWorldTransform(btTransform(q.rotation, ToBt(position)) * part.local);
    OverlapCallback cb(q, part, &probe);
    q.world->contactTest(&probe, cb);
    vec3 p = cb.positive + cb.negative;
    for (int axis = 0; axis < 3; ++axis)
      if (std::fabs(p[axis]) > std::fabs(push[axis])) push[axis] = p[axis];
  }
  return push;
}

}  // namespace engine
