#pragma once
// Colliders: the shapes that touch. A collider belongs to the nearest enabled Rigidbody on its object
// or an ancestor; without one it is static. Shapes follow the transform's world (lossy) scale.
// Switching a collider off (SetEnabled(false)) takes it out of the world: it neither collides, nor
// triggers, nor shows up in queries.
#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;

// Where a ray meets a shape: the distance along it, the surface's normal there (pointing back along
// the ray), and whether the ray starts inside (distance 0, the normal against the ray).
struct ShapeEntry {
  float distance = 0.0f;
  vec3 normal{0.0f};
  bool inside = false;
};

// An axis-aligned box in world space.
struct Bounds {
  vec3 center{0.0f};
  vec3 extents{0.0f};  // half the size
  vec3 min() const { return center - extents; }
  vec3 max() const { return center + extents; }
  vec3 size() const { return extents * 2.0f; }
  bool Contains(vec3 p) const { return glm::all(glm::lessThanEqual(glm::abs(p - center), extents)); }
  bool Intersects(const Bounds& o) const {
    return glm::all(glm::lessThanEqual(glm::abs(center - o.center), extents + o.extents));
  }
};

class Collider : public Component {
 public:
  ~Collider() override;

  Rigidbody* attachedRigidbody() const;
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  vec3 center() const { return center_; }
  void SetCenter(vec3 center);
  // The world-space box around the shape as it is now.
  Bounds bounds() const;
  // Where a ray (unit `direction`) first meets the shape as it is now, worked out from the shape itself
  // rather than through Bullet; false when it passes by within maxDistance. Cheap enough for many rays
  // against a few colliders found with Physics::OverlapBounds.
  bool RayEntry(vec3 origin, vec3 direction, float maxDistance, ShapeEntry& entry) const;
  // The shape's pose as it is now, taken once for many rays: RayEntry with it gives exactly what
  // RayEntry gives while the collider stays where it was.
  struct RayFrame {
    vec3 centre{0.0f};
    quat rotation{1, 0, 0, 0};
    quat toLocal{1, 0, 0, 0};
    vec3 half{0.0f};
  };
  RayFrame rayFrame() const;
  bool RayEntry(const RayFrame& frame, vec3 origin, vec3 direction, float maxDistance, ShapeEntry& entry) const;
  // How far a point lies from the solid shape as it is now (0 inside), worked out from the shape itself.
  float DistanceTo(vec3 point) const;

  void OnEnable() override;
  void OnDisable() override;
  void ReadFields(FieldReader& fields) override;

  // The shape at a world scale, in the collider's own frame (its centre at the origin).
  virtual std::unique_ptr<btCollisionShape> MakeShape(vec3 worldScale) const = 0;
  // Half the size of the shape at a world scale, in the collider's own frame.
  virtual vec3 HalfExtents(vec3 worldScale) const = 0;
  // RayEntry in the collider's own frame (its centre at the origin) for a shape of these half extents;
  // a box unless the shape says otherwise.
  virtual bool LocalRayEntry(vec3 origin, vec3 direction, vec3 half, float maxDistance, ShapeEntry& entry) const;
  // DistanceTo in the collider's own frame; a box unless the shape says otherwise.
  virtual float LocalDistance(vec3 point, vec3 half) const;

 protected:
  Collider();
  explicit Collider(bool characterMover);
  // Size fields changed: the shape is rebuilt before the next step or query.
  void ShapeChanged();
  // The world it is registered with (nullptr while switched off) and its shape as last synced.
  PhysicsWorld* world() const { return world_; }
  const btCollisionShape* shape() const { return shape_.get(); }
  // Its own Bullet object (nullptr while a piece of a body's compound).
  const btCollisionObject* bulletObject() const { return object_.get(); }

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;

  vec3 center_{0.0f};
  bool isTrigger_ = false;

  // What the world keeps for a registered collider.
  PhysicsWorld* world_ = nullptr;
  size_t worldIndex_ = 0;
  uint32_t id_ = 0;                 // unique within an engine's run; orders contact pairs
  Rigidbody* body_ = nullptr;       // the body it is bound to (nullptr: static)
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;  // own object when not a child of a body's compound
  uint64_t syncedChange_ = ~0ull;   // the transform's changeCount when last pushed to Bullet
  vec3 syncedScale_{0.0f};
  int syncedLayer_ = 0;
  bool shapeDirty_ = true;
  const bool isCharacter_ = false;  // a character mover's capsule: kinematic, never part of a body
};

class BoxCollider : public Collider {
 public:
  vec3 size() const { return size_; }
  void SetSize(vec3 size);
  void ReadFields(FieldReader& fields) override;
  std::unique_ptr<btCollisionShape> MakeShape(vec3 worldScale) const override;
  vec3 HalfExtents(vec3 worldScale) const override;

 private:
  vec3 size_{1.0f};
};

class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);
  void ReadFields(FieldReader& fields) override;
  std::unique_ptr<btCollisionShape> MakeShape(vec3 worldScale) const override;
  vec3 HalfExtents(vec3 worldScale) const override;
  bool LocalRayEntry(vec3 origin, vec3 direction, vec3 half, float maxDistance, ShapeEntry& entry) const override;
  float LocalDistance(vec3 point, vec3 half) const override;

 private:
  float radius_ = 0.5f;
};

// A capsule along a local axis (direction 0 = x, 1 = y, 2 = z); height is the whole length, caps included.
class CapsuleCollider : public Collider {
 public:
  float radius() const { return radius_; }
  float height() const { return height_; }
  int direction() const { return direction_; }
  void SetRadius(float radius);
  void SetHeight(float height);
  void SetDirection(int direction);
  void ReadFields(FieldReader& fields) override;
  std::unique_ptr<btCollisionShape> MakeShape(vec3 worldScale) const override;
  vec3 HalfExtents(vec3 worldScale) const override;
  bool LocalRayEntry(vec3 origin, vec3 direction, vec3 half, float maxDistance, ShapeEntry& entry) const override;
  float LocalDistance(vec3 point, vec3 half) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

// A capsule shape of the given world radius and whole height along an axis (shared with the character mover).
std::unique_ptr<btCollisionShape> MakeCapsuleShape(float radius, float height, int axis);
// LocalRayEntry of a capsule whose half extents are `half` along `axis` (shared with the character mover).
bool CapsuleRayEntry(vec3 origin, vec3 direction, vec3 half, int axis, float maxDistance, ShapeEntry& entry);
// LocalDistance of such a capsule.
float CapsuleDistance(vec3 point, vec3 half, int axis);

}  // namespace engine
