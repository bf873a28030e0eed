#include "engine/physics/CharacterController.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Sweep.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"

namespace engine {

CharacterController::CharacterController() : Collider(true) {}

void CharacterController::SetRadius(float radius) {
  if (radius == radius_) return;
  radius_ = radius;
  ShapeChanged();
}

void CharacterController::SetHeight(float height) {
  if (height == height_) return;
  height_ = height;
  ShapeChanged();
}

void CharacterController::ReadFields(FieldReader& fields) {
  Collider::ReadFields(fields);
  if (fields.Read("radius", radius_) && radius_ <= 0.0f) fields.Error("radius", "a radius must be above 0");
  if (fields.Read("height", height_) && height_ < 0.0f) fields.Error("height", "a height cannot be negative");
  if (fields.Read("stepOffset", stepOffset_) && stepOffset_ < 0.0f)
    fields.Error("stepOffset", "a step offset cannot be negative");
  if (fields.Read("slopeLimit", slopeLimit_) && (slopeLimit_ < 0.0f || slopeLimit_ > 180.0f))
    fields.Error("slopeLimit", "expected an angle from 0 to 180 degrees");
}

vec3 CharacterController::HalfExtents(vec3 s) const {
  float r = radius_ * std::max(std::fabs(s.x), std::fabs(s.z));
  return vec3(r, std::max(height_ * std::fabs(s.y) * 0.5f, r), r);
}

std::unique_ptr<btCollisionShape> CharacterController::MakeShape(vec3 worldScale) const {
  vec3 half = HalfExtents(worldScale);
  return MakeCapsuleShape(half.x, half.y * 2.0f, 1);
}

uint32_t CharacterController::Move(vec3 motion) {
  PhysicsWorld* w = world();
  if (!w) return CollisionNone;  // switched off or inactive: it does not move
  w->SyncTransforms();
  Transform& t = gameObject()->transform();
  const vec3 start = t.position() + t.rotation() * (center() * t.lossyScale());

  SweepQuery q;
  q.world = &w->bullet();
  q.parts.push_back({static_cast<const btConvexShape*>(shape()), btTransform::getIdentity(), this});
  q.skin = skinWidth_;
  q.filter = [](const SweepPart& part, const Collider& other) {
    return Physics::LayersCollide(part.collider->gameObject()->layer(), other.gameObject()->layer());
  };
  const float walkable = std::cos(slopeLimit_ * Mathf::Deg2Rad);
  const bool wasGrounded = isGrounded();
  const vec3 horizontal(motion.x, 0.0f, motion.z);
  const bool walking = glm::length(horizontal) > 1e-6f;
  uint32_t flags = CollisionNone;

  // Out of anything that moved into it since the last move.
  vec3 pos = start + PushOut(q, start);

  // Up: the motion's rise, plus the step offset when walking from the ground (to climb steps).
  const float rise = std::max(motion.y, 0.0f);
  const float stepUp = wasGrounded && walking ? stepOffset_ : 0.0f;
  float risen = 0.0f;
  if (rise + stepUp > 0.0f) {
    SweepHit hit;
    risen = rise + stepUp;
    if (Sweep(q, pos, vec3(0, risen, 0), hit)) {
      risen = std::max(0.0f, hit.distance - q.skin);
      if (risen < rise) flags |= CollisionAbove;
    }
    pos.y += risen;
  }
  const float stepped = std::max(0.0f, risen - rise);

  // Across: slide along walls; walkable slopes lift it, steeper ones do not.
  pos = SlideMove(q, pos, horizontal, 4, [&](const SweepHit& hit, vec3& remaining) {
    if (hit.normal.y < walkable) {
      flags |= CollisionSides;
      remaining.y = std::min(remaining.y, 0.0f);
    }
  });

  // Down: undo the step, fall by the motion's drop, and keep to the ground it stood on (down steps
  // and slopes) within the step offset.
  const float drop = stepped + std::max(-motion.y, 0.0f);
  const float probe = drop + (wasGrounded && motion.y <= 0.0f ? stepOffset_ : 0.0f) + 2.0f * q.skin;
  SweepHit hit;
  if (Sweep(q, pos, vec3(0, -probe, 0), hit)) {
    float down = std::max(0.0f, hit.distance - q.skin);
    if (hit.normal.y >= walkable) {
      flags |= CollisionBelow;
      pos.y -= down;
    } else {
      // Too steep to stand on: slide down along it.
      down = std::min(down, drop);
      pos.y -= down;
      vec3 rest(0, -(drop - down), 0);
      rest -= glm::dot(rest, hit.normal) * hit.normal;
      pos = SlideMove(q, pos, rest, 2);
      flags |= CollisionSides;
    }
  } else {
    pos.y -= drop;
  }

  collisionFlags_ = flags;
  velocity_ = Time::deltaTime > 0.0f ? (pos - start) / Time::deltaTime : vec3(0.0f);
  if (pos != start) t.SetPosition(t.position() + (pos - start));
  return flags;
}

bool CharacterController::SimpleMove(vec3 speed) {
  float dt = Time::deltaTime;
  fallSpeed_ = isGrounded() ? 0.0f : fallSpeed_ + Physics::gravity.y * dt;
  Move(vec3(speed.x, 0.0f, speed.z) * dt + vec3(0.0f, fallSpeed_ * dt, 0.0f));
  return isGrounded();
}

}  // namespace engine
