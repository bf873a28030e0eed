#pragma once
// The Bullet world behind the physics components, run in the engine's fixed step: push moved objects to
// Bullet, one step of exactly the fixed delta, write dynamic bodies back, then report contacts.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/Contacts.h"

namespace engine {

class Collider;
class Rigidbody;

class PhysicsWorld : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  // The world of the running engine, nullptr when physics is not installed.
  static PhysicsWorld* Current();
  // Collider ids start again from 1 and Bullet's global callbacks are unset (a new engine's start).
  static void ResetProcessState();

  void FixedStep(float dt) override;

  // Registration, from the components' OnEnable / OnDisable.
  void AddCollider(Collider* c);
  void RemoveCollider(Collider* c);
  void AddBody(Rigidbody* b);
  void RemoveBody(Rigidbody* b);
  // A collider's trigger flag changed: it moves between its body's shape and an object of its own.
  void RebindCollider(Collider* c);
  // A body's settings changed: it is rebuilt before the next step or query.
  void InvalidateBody(Rigidbody* b);

  // Pushes every moved, resized or re-layered collider and body to Bullet (queries call it too).
  void SyncTransforms();
  // Something the transforms do not show changed (a shape, a kinematic move): the next sync looks.
  void NoteChange() { changed_ = true; }

  btDiscreteDynamicsWorld& bullet() { return *world_; }
  // The collider behind a Bullet object (and a child of its compound shape); nullptr when none.
  static Collider* ColliderOf(const btCollisionObject* object, int childIndex);
  // The body a collider moves with (kinematic for character movers), nullptr for static colliders.
  static bool HasBody(const Collider& c);
  static bool IsDynamic(const Collider& c);
  // Velocity of whatever moves the collider as the last step began, zero for static ones.
  static vec3 VelocityOf(const Collider& c);

  size_t colliderCount() const { return colliders_.size(); }
  size_t bodyCount() const { return bodies_.size(); }

 private:
  class PairFilter;
  // Whether two Bullet objects are worth a narrow-phase test at all.
  static bool MayTouch(const btCollisionObject* a, const btCollisionObject* b);
  void bind(Collider* c);
  void unbind(Collider* c);
  Rigidbody* nearestBody(const Collider* c) const;
  void addOwnObject(Collider* c);
  void removeFromBullet(Rigidbody* b);
  void rebuildBody(Rigidbody* b);
  void syncCollider(Collider* c);
  void syncBody(Rigidbody* b);
  void sweepTeleport(Rigidbody* b, vec3 target, quat rotation);
  void rebalanceResting();
  void writeBack();
  void applyGlobalSettings();

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  ContactTracker contacts_;
  vec3 appliedGravity_{0.0f};
  uint64_t appliedMatrix_ = 0;
  // What the last sync started from: with no scene edit and no noted change since, it is skipped.
  uint64_t syncedEdits_ = ~0ull;
  // Watched transforms that moved since the last sync, and a reused list of one's colliders.
  std::vector<Transform*> moved_;
  std::vector<Collider*> movedColliders_;
  // The registered colliders (in the order of the object's components) and body of each object, so
  // that a moved transform finds its own without searching its object's components.
  struct Members {
    std::vector<Collider*> colliders;
    Rigidbody* body = nullptr;
  };
  std::unordered_map<const GameObject*, Members> members_;
  std::vector<const Members*> movedMembers_;  // of the moved transforms, reused by each sync
  void addMember(Collider* c);
  void removeMember(const GameObject* owner, Collider* c, Rigidbody* b);
  bool changed_ = true;
};

}  // namespace engine
