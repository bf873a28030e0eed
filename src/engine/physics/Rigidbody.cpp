/*
 * Keeps the settings and motion requests of one physics body and passes them to its Bullet body
 * when there is one. Mass, drag, gravity and kinematic changes ask the world for a rebuild, while
 * constraints are applied at once through applySettings. Velocities go straight to Bullet, or wait
 * in pending fields while no Bullet body exists. Kinematic moves are stored as targets and
 * announced to the world, whereas other bodies move through their transform.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Drag slows a body by 1 / (1 + drag * dt) each step; Bullet's damping d scales velocity by (1 - d)^dt.
float dampingFor(float drag) {
  float dt = Time::fixedDeltaTime > 0.0f ? Time::fixedDeltaTime : 0.02f;
  if (drag <= 0.0f) return 0.0f;
  // Solves (1 - d)^dt = 1 / (1 + drag * dt) for d. With drag 1 and dt 0.02 a step keeps 1 / 1.02
  // of the speed, so d = 1 - (1 / 1.02)^50, about 0.63.
  return Mathf::Clamp01(1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt));
}
}  // namespace

Rigidbody::Rigidbody() = default;  // out of line: the Bullet members are incomplete in the header

Rigidbody::~Rigidbody() {
  // The world holds plain pointers to its bodies, so one destroyed while still registered must be
  // taken out here.
  if (world_) world_->RemoveBody(this);
}

template <class T>
void Rigidbody::change(T& member, T value) {
  // Setting an equal value returns early and costs no rebuild.
  if (member == value) return;
  member = value;
  if (world_) world_->InvalidateBody(this);
}

// The lower bound keeps the divisions by mass_ in AddForce finite.
void Rigidbody::SetMass(float mass) { change(mass_, std::max(mass, 1e-4f)); }
void Rigidbody::SetIsKinematic(bool kinematic) { change(isKinematic_, kinematic); }
void Rigidbody::SetUseGravity(bool use) { change(useGravity_, use); }
void Rigidbody::SetDrag(float drag) { change(drag_, std::max(drag, 0.0f)); }
void Rigidbody::SetAngularDrag(float drag) { change(angularDrag_, std::max(drag, 0.0f)); }

bool Rigidbody::freezeRotation() const {
  return constraints_.freezeRotationX && constraints_.freezeRotationY && constraints_.freezeRotationZ;
}

void Rigidbody::SetFreezeRotation(bool freeze) {
  RigidbodyConstraints c = constraints_;
  c.freezeRotationX = c.freezeRotationY = c.freezeRotationZ = freeze;
  SetConstraints(c);
}

void Rigidbody::SetConstraints(const RigidbodyConstraints& c) {
  constraints_ = c;
  if (body_) applySettings();
}

vec3 Rigidbody::velocity() const { return body_ ? ToGlm(body_->getLinearVelocity()) : pendingVelocity_; }
vec3 Rigidbody::angularVelocity() const {
  return body_ ? ToGlm(body_->getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::SetVelocity(vec3 v) {
  if (body_) body_->setLinearVelocity(ToBt(v));
  else pendingVelocity_ = v;
}
void Rigidbody::SetAngularVelocity(vec3 w) {
  if (body_) body_->setAngularVelocity(ToBt(w));
  else pendingAngularVelocity_ = w;
}

// After a kinematic MovePosition this returns the requested target, even though the transform may
// not have reached it yet.
vec3 Rigidbody::position() const { return hasMoveTarget_ ? movePosition_ : gameObject()->transform().position(); }

void Rigidbody::AddForce(vec3 force, ForceMode mode) {
  if (isKinematic_) return;
  // Zero on frozen axes. Bullet applies its linear factor to forces, but not to a velocity that is
  // set directly, so the paths that write a velocity mask it themselves.
  vec3 lock(constraints_.freezePositionX ? 0.0f : 1.0f, constraints_.freezePositionY ? 0.0f : 1.0f,
            constraints_.freezePositionZ ? 0.0f : 1.0f);
  switch (mode) {
    case ForceMode::Force:
      // Without a Bullet body the force becomes the velocity one fixed step would give: force 10
      // on mass 2 at 0.02 s adds 0.1.
      if (body_) body_->applyCentralForce(ToBt(force));
      else pendingVelocity_ += force * lock / mass_ * Time::fixedDeltaTime;
      break;
    case ForceMode::Acceleration:
      if (body_) body_->applyCentralForce(ToBt(force * mass_));
      else pendingVelocity_ += force * lock * Time::fixedDeltaTime;
      break;
    case ForceMode::Impulse: SetVelocity(velocity() + force * lock / mass_); break;
    case ForceMode::VelocityChange: SetVelocity(velocity() + force * lock); break;
  }
}

void Rigidbody::AddTorque(vec3 torque, ForceMode mode) {
  // Unlike AddForce, nothing is kept for later when there is no Bullet body.
  if (isKinematic_ || !body_) return;
  switch (mode) {
    case ForceMode::Force: body_->applyTorque(ToBt(torque)); break;
    case ForceMode::Acceleration:
      body_->applyTorque(ToBt(torque * mass_));
      break;
    case ForceMode::Impulse: body_->applyTorqueImpulse(ToBt(torque)); break;
    case ForceMode::VelocityChange: body_->setAngularVelocity(body_->getAngularVelocity() + ToBt(torque)); break;
  }
}

void Rigidbody::MovePosition(vec3 position) {
  if (isKinematic_) {
    hasMoveTarget_ = true;
    movePosition_ = position;
    // The transform does not show a stored target, so without this note the next sync could be
    // skipped.
    if (world_) world_->NoteChange();
  } else {
    gameObject()->transform().SetPosition(position);
  }
}

void Rigidbody::MoveRotation(quat rotation) {
  if (isKinematic_) {
    hasMoveRotation_ = true;
    moveRotation_ = glm::normalize(rotation);
    if (world_) world_->NoteChange();
  } else {
    gameObject()->transform().SetRotation(rotation);
  }
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->AddBody(this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->RemoveBody(this);
}

// Needs body_ to exist. The collision flags are read before setMassProps and written back after
// it.
void Rigidbody::applySettings() {
  btRigidBody& b = *body_;
  int flags = b.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (isKinematic_) {
    b.setMassProps(0.0f, btVector3(0, 0, 0));
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  } else {
    btVector3 inertia(0, 0, 0);
    // The fallback of 0.1 * mass matches a solid sphere of radius 0.5, as 0.4 * 0.5^2 = 0.1.
    if (compound_ && compound_->getNumChildShapes() > 0) compound_->calculateLocalInertia(mass_, inertia);
    else inertia = btVector3(1, 1, 1) * (0.1f * mass_);  // a shapeless body spins like a small ball
    b.setMassProps(mass_, inertia);
  }
  // setMassProps marks massless bodies static; the kinematic flag is what counts.
  b.setCollisionFlags(flags);
  // Otherwise Bullet would overwrite this body's gravity with the world's when it is added,
  // undoing useGravity.
  b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  b.setGravity(useGravity_ && !isKinematic_ ? ToBt(Physics::gravity) : btVector3(0, 0, 0));
  b.setDamping(dampingFor(drag_), dampingFor(angularDrag_));
  const RigidbodyConstraints& c = constraints_;
  b.setLinearFactor(btVector3(c.freezePositionX ? 0 : 1, c.freezePositionY ? 0 : 1, c.freezePositionZ ? 0 : 1));
  b.setAngularFactor(btVector3(c.freezeRotationX ? 0 : 1, c.freezeRotationY ? 0 : 1, c.freezeRotationZ ? 0 : 1));
  // The world-space inertia is derived from the local one that setMassProps has just replaced.
  b.updateInertiaTensor();
  // The body never falls asleep, so new forces and velocities act without waking it first.
  b.setActivationState(DISABLE_DEACTIVATION);
}

void Rigidbody::ReadFields(FieldReader& fields) {
  if (fields.Read("mass", mass_) && mass_ <= 0.0f) {
    fields.Error("mass", "a mass must be above 0");
    mass_ = 1.0f;
  }
  fields.Read("isKinematic", isKinematic_);
  fields.Read("useGravity", useGravity_);
  if (fields.Read("drag", drag_) && drag_ < 0.0f) {
    fields.Error("drag", "drag cannot be negative");
    drag_ = 0.0f;
  }
  bool freeze = false;
  // Runs before the single flags, so they can override it: freezeRotation true with
  // freezeRotationY false leaves X and Z frozen.
  if (fields.Read("freezeRotation", freeze) && freeze) SetFreezeRotation(true);
  const nlohmann::json& c = fields.Raw("constraints");
  if (c.is_null()) return;
  if (!c.is_object()) {
    fields.Error("constraints", "expected an object of freezePositionX ... freezeRotationZ flags");
    return;
  }
  RigidbodyConstraints& k = constraints_;
  const std::pair<const char*, bool*> flags[] = {
      {"freezePositionX", &k.freezePositionX}, {"freezePositionY", &k.freezePositionY},
      {"freezePositionZ", &k.freezePositionZ}, {"freezeRotationX", &k.freezeRotationX},
      {"freezeRotationY", &k.freezeRotationY}, {"freezeRotationZ", &k.freezeRotationZ}};
  for (auto it = c.begin(); it != c.end(); ++it) {
    bool* target = nullptr;
    for (auto& [name, slot] : flags)
      if (it.key() == name) target = slot;
    // A bad entry is reported and leaves its flag as it was, and the remaining entries are still
    // read.
    if (!target) fields.Error("constraints", "unknown constraint \"" + it.key() + "\"");
    else if (!it->is_boolean()) fields.Error("constraints", "\"" + it.key() + "\" must be true or false");
    else *target = it->get<bool>();
  }
}

}  // namespace engine
