#pragma once
// A body that moves under forces and contacts (or, kinematic, only where game code puts it). Its shape
// is every solid collider on its object and below it (down to the next body); its trigger colliders
// follow it. Game code may set the transform of a dynamic body: the body is swept there (stopped by the
// static and kinematic colliders in the way) and keeps its velocity.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class btRigidBody;
class btCompoundShape;

namespace engine {

class Collider;
class PhysicsWorld;

enum class ForceMode {
  Force,           // mass * distance / s², applied over the next step
  Acceleration,    // distance / s², applied over the next step, whatever the mass
  Impulse,         // mass * distance / s, at once: Δv = J / m
  VelocityChange,  // distance / s, at once, whatever the mass
};

struct RigidbodyConstraints {
  bool freezePositionX = false, freezePositionY = false, freezePositionZ = false;
  bool freezeRotationX = false, freezeRotationY = false, freezeRotationZ = false;
};

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float mass);
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool freezeRotation() const;
  void SetFreezeRotation(bool freeze);  // all three rotation axes
  const RigidbodyConstraints& constraints() const { return constraints_; }
  void SetConstraints(const RigidbodyConstraints& constraints);

  vec3 velocity() const;
  void SetVelocity(vec3 v);
  vec3 angularVelocity() const;  // radians per second
  void SetAngularVelocity(vec3 w);
  vec3 position() const;         // of the body (the transform's, until the next step)
  void AddForce(vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(vec3 torque, ForceMode mode = ForceMode::Force);
  // Kinematic: moves there during the next step (pushing dynamic bodies on the way).
  // Dynamic: as setting the transform.
  void MovePosition(vec3 position);
  void MoveRotation(quat rotation);

  void OnEnable() override;
  void OnDisable() override;
  void ReadFields(FieldReader& fields) override;

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;
  void applySettings();  // mass, flags, damping, factors and gravity onto the Bullet body
  template <class T>
  void change(T& member, T value);  // a setting that needs the body rebuilt

  float mass_ = 1.0f;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  RigidbodyConstraints constraints_;
  // Velocity set while the body is out of the world; given to it when it enters.
  vec3 pendingVelocity_{0.0f};
  vec3 pendingAngularVelocity_{0.0f};

  // What the world keeps for a registered body.
  PhysicsWorld* world_ = nullptr;
  size_t worldIndex_ = 0;
  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btCompoundShape> compound_;
  std::vector<Collider*> solids_;    // compound children, in child order
  std::vector<Collider*> triggers_;  // its trigger colliders (own objects that follow it)
  bool compoundDirty_ = true;
  vec3 velocityIntoStep_{0.0f};      // before the solver changed it: how hard contacts hit
  uint64_t syncedChange_ = ~0ull;
  bool hasMoveTarget_ = false;
  vec3 movePosition_{0.0f};
  bool hasMoveRotation_ = false;
  quat moveRotation_{1, 0, 0, 0};
};

}  // namespace engine
