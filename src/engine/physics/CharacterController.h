#pragma once
// A capsule moved by game code: Move(motion) sweeps it through the world, sliding along walls, climbing
// steps up to stepOffset and slopes up to slopeLimit, and standing on floors. Solid colliders stop it
// (bodies are not pushed); it passes through triggers and reports them like a kinematic body.
#include <cstdint>

#include "engine/physics/Collider.h"

namespace engine {

enum CollisionFlags : uint32_t {
  CollisionNone = 0,
  CollisionSides = 1,
  CollisionAbove = 2,
  CollisionBelow = 4,
};

class CharacterController : public Collider {
 public:
  CharacterController();

  // Moves by `motion` (world units, this frame); returns where it was blocked.
  uint32_t Move(vec3 motion);
  // Move with a speed in units per second, over this frame's deltaTime, plus gravity's pull to the ground.
  bool SimpleMove(vec3 speed);

  bool isGrounded() const { return (collisionFlags_ & CollisionBelow) != 0; }
  uint32_t collisionFlags() const { return collisionFlags_; }
  vec3 velocity() const { return velocity_; }  // of the last Move, per second

  float radius() const { return radius_; }
  float height() const { return height_; }
  float stepOffset() const { return stepOffset_; }
  float slopeLimit() const { return slopeLimit_; }  // degrees
  float skinWidth() const { return skinWidth_; }
  void SetRadius(float radius);
  void SetHeight(float height);
  void SetStepOffset(float offset) { stepOffset_ = offset; }
  void SetSlopeLimit(float degrees) { slopeLimit_ = degrees; }

  void ReadFields(FieldReader& fields) override;
  std::unique_ptr<btCollisionShape> MakeShape(vec3 worldScale) const override;
  vec3 HalfExtents(vec3 worldScale) const override;
  bool LocalRayEntry(vec3 origin, vec3 direction, vec3 half, float maxDistance, ShapeEntry& entry) const override;
  float LocalDistance(vec3 point, vec3 half) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  float stepOffset_ = 0.3f;
  float slopeLimit_ = 45.0f;
  float skinWidth_ = 0.01f;
  uint32_t collisionFlags_ = CollisionNone;
  vec3 velocity_{0.0f};
  float fallSpeed_ = 0.0f;  // SimpleMove's gravity
};

}  // namespace engine
