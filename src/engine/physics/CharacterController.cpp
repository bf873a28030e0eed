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

bool CharacterController::LocalRayEntry(vec3 origin, vec3 direction, vec3 half, float maxDistance, ShapeEntry& entry) const {
  return CapsuleRayEntry(origin, direction, half, 1, maxDistance, entry);
}

float CharacterController::LocalDistance(vec3 point, vec3 half) const { return CapsuleDistance(point, half, 1); }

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
  // Its own capsule is in the world too: left to the narrow phase, every sweep would find itself
  // overlapping, the costliest case Bullet solves, only for the filter to throw it away.
  q.self = bulletObject();
  q.skin = skinWidth_;
  q.filter = [](const SweepPart& part, const Collider& other) {
    return Physics::LayersCollide(part.collider->gameObject()->layer(), other.gameObject()->layer());
  };
  const float walkable = std::cos(slopeLimit_ * Mathf::Deg2Rad);
  const bool wasGrounded = isGrounded();
  const vec3 horizontal(motion.x, 0.0f, motion.z);
  uint32_t flags = CollisionNone;

  // Across: slide along walls; walkable slopes lift it, steeper ones do not.
  auto across = [&](vec3 from, bool& blocked) {
    blocked = false;
    return SlideMove(q, from, horizontal, 4, [&](const SweepHit& hit, vec3& remaining) {
      if (hit.normal.y < walkable) {
        blocked = true;
        remaining.y = std::min(remaining.y, 0.0f);
      }
    });
  };
  // Down by `drop`, or further by `snap` to reach ground it may stand on; true when it stands.
  auto descend = [&](vec3& p, float drop, float snap) {
    SweepHit hit;
    if (!Sweep(q, p, vec3(0, -(drop + snap + 2.0f * q.skin), 0), hit)) {
      p.y -= drop;
      return false;
    }
    float down = std::max(0.0f, hit.distance - q.skin);
    if (hit.normal.y >= walkable) {
      p.y -= down;
      return true;
    }
    // Too steep to stand on: slide down along it.
    down = std::min(down, drop);
    p.y -= down;
    vec3 rest(0, -(drop - down), 0);
    rest -= glm::dot(rest, hit.normal) * hit.normal;
    p = SlideMove(q, p, rest, 2);
    flags |= CollisionSides;
    return Sweep(q, p, vec3(0, -2.0f * q.skin, 0), hit) && hit.normal.y >= walkable;
  };

  // Out of anything that moved into it since the last move.
  vec3 pos = start + PushOut(q, start);
  if (motion.y > 0.0f) {
    SweepHit hit;
    float rise = motion.y;
    if (Sweep(q, pos, vec3(0, rise, 0), hit)) {
      rise = std::max(0.0f, hit.distance - q.skin);
      flags |= CollisionAbove;
    }
    pos.y += rise;
  }
  bool blocked = false;
  vec3 moved = across(pos, blocked);
  if (blocked && wasGrounded && stepOffset_ > 0.0f) {
    // A step: up by the step offset, across, and back down; taken only when it lands on walkable
    // ground further on.
    SweepHit hit;
    float up = Sweep(q, pos, vec3(0, stepOffset_, 0), hit) ? std::max(0.0f, hit.distance - q.skin) : stepOffset_;
    bool stepBlocked = false;
    vec3 stepped = across(pos + vec3(0, up, 0), stepBlocked);
    auto progress = [&](vec3 p) { return glm::length(vec2(p.x - pos.x, p.z - pos.z)); };
    uint32_t before = flags;
    if (progress(stepped) > progress(moved) + 1e-4f && descend(stepped, up, 0.0f)) {
      moved = stepped;
      blocked = stepBlocked;
    }
    flags = before;
  }
  if (blocked) flags |= CollisionSides;
  pos = moved;
  // Down: the motion's drop, keeping to the ground it stood on (down steps and slopes) within the step offset.
  if (descend(pos, std::max(-motion.y, 0.0f), wasGrounded && motion.y <= 0.0f ? stepOffset_ : 0.0f))
    flags |= CollisionBelow;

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
