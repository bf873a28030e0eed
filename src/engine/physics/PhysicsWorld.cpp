#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <LinearMath/btQuickprof.h>

#include <algorithm>

#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Sweep.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

PhysicsWorld* g_current = nullptr;
uint32_t g_nextColliderId = 1;

void setBulletCallbacks(btShapePairCallback callback) {
  gCompoundChildShapePairCallback = callback;
  gCompoundCompoundChildShapePairCallback = callback;
}

// Bullet times its own stages in every step; nobody reads those timings.
void enterNoProfileZone(const char*) {}
void leaveNoProfileZone() {}

// What a Bullet object's user pointer is.
enum ObjectKind { kColliderObject = 1, kBodyObject = 2 };

// Pieces of a compound on two different layers may be in the same pair of objects; each pair of
// pieces is checked here.
bool childLayersCollide(const btCollisionShape* a, const btCollisionShape* b) {
  auto* ca = static_cast<const Collider*>(a->getUserPointer());
  auto* cb = static_cast<const Collider*>(b->getUserPointer());
  return !ca || !cb || Physics::LayersCollide(ca->gameObject()->layer(), cb->gameObject()->layer());
}

btTransform colliderPose(const Collider& c, bool upright) {
  const Transform& t = c.gameObject()->transform();
  quat rotation = t.rotation();
  vec3 position = t.position() + rotation * (c.center() * t.lossyScale());
  return ToBt(position, upright ? quat(1, 0, 0, 0) : rotation);
}

// Bullet re-boxes every awake object at each step; the colliders with objects of their own are
// re-boxed by the sync whenever they move (and those that follow a mover never sleep), so only the
// bodies, which the step itself moves, are left to it. Every body is a non-static rigid body (none is
// ever made static), so that short list is walked instead of all objects, in the objects' order,
// which the broadphase's tree depends on.
class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void updateAabbs() override {
    awake_.clear();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btCollisionObject* o = m_nonStaticRigidBodies[i];
      if (o->getUserIndex() == kBodyObject && o->isActive()) awake_.push_back(o);
    }
    std::sort(awake_.begin(), awake_.end(), [](const btCollisionObject* a, const btCollisionObject* b) {
      return a->getWorldArrayIndex() < b->getWorldArrayIndex();
    });
    for (btCollisionObject* o : awake_) updateSingleAabb(o);
  }

 private:
  std::vector<btCollisionObject*> awake_;
};

template <class T>
void swapRemove(std::vector<T*>& list, T* item, size_t T::*index) {
  size_t i = item->*index;
  list[i] = list.back();
  list[i]->*index = i;
  list.pop_back();
}

}  // namespace

// Which pairs of Bullet objects are worth a narrow-phase test; layer rules for single colliders here,
// for the pieces of bodies in childLayersCollide.
class PhysicsWorld::PairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    return MayTouch(static_cast<const btCollisionObject*>(p0->m_clientObject),
                    static_cast<const btCollisionObject*>(p1->m_clientObject));
  }
};

PhysicsWorld::PhysicsWorld() {
  Physics::ResetSettings();
  // Bullet's default pools (4,096 contact manifolds and pair algorithms, 4.4 MB, every page written as
  // it starts) far outgrow a level's few hundred pairs; past a pool Bullet allocates one by one.
  btDefaultCollisionConstructionInfo pools;
  pools.m_defaultMaxPersistentManifoldPoolSize = 1024;
  pools.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
  config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  // A mover's broadphase box reaches ahead along its motion (three times its half size): the runner
  // then outruns its box every few steps rather than every step, and each time costs a search of the tree.
  broadphase_->m_prediction = 3.0f;
  filter_ = std::make_unique<PairFilter>();
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  appliedGravity_ = Physics::gravity;
  appliedMatrix_ = Physics::matrixVersion();
  setBulletCallbacks(childLayersCollide);
  btSetCustomEnterProfileZoneFunc(enterNoProfileZone);
  btSetCustomLeaveProfileZoneFunc(leaveNoProfileZone);
  g_current = this;
}

PhysicsWorld::~PhysicsWorld() {
  contacts_.Clear();
  for (Rigidbody* b : bodies_) {
    if (b->body_->isInWorld()) world_->removeRigidBody(b->body_.get());
    b->body_.reset();
    b->compound_.reset();
    b->solids_.clear();
    b->triggers_.clear();
    b->world_ = nullptr;
    b->gameObject()->transform().Unwatch();
  }
  for (Collider* c : colliders_) {
    c->gameObject()->transform().Unwatch();
    if (c->object_) world_->removeCollisionObject(c->object_.get());
    c->object_.reset();
    c->shape_.reset();
    c->body_ = nullptr;
    c->world_ = nullptr;
  }
  if (g_current == this) {
    g_current = nullptr;
    setBulletCallbacks(nullptr);
  }
}

PhysicsWorld* PhysicsWorld::Current() { return g_current; }

void PhysicsWorld::ResetProcessState() {
  g_nextColliderId = 1;
  if (!g_current) setBulletCallbacks(nullptr);
}

// --- what a Bullet object stands for ---------------------------------------------------------------

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) {
  const btCollisionShape* shape = object->getCollisionShape();
  if (shape->isCompound()) {
    auto* compound = static_cast<const btCompoundShape*>(shape);
    int n = compound->getNumChildShapes();
    if (childIndex < 0 || childIndex >= n) {
      if (n != 1) return nullptr;
      childIndex = 0;
    }
    shape = compound->getChildShape(childIndex);
  }
  return static_cast<Collider*>(shape->getUserPointer());
}

bool PhysicsWorld::HasBody(const Collider& c) { return c.body_ || c.isCharacter_; }
bool PhysicsWorld::IsDynamic(const Collider& c) { return c.body_ && !c.body_->isKinematic_; }

vec3 PhysicsWorld::VelocityOf(const Collider& c) {
  if (c.isCharacter_) return static_cast<const CharacterController&>(c).velocity();
  return c.body_ ? c.body_->velocityIntoStep_ : vec3(0.0f);
}

bool PhysicsWorld::MayTouch(const btCollisionObject* o0, const btCollisionObject* o1) {
  struct Traits {
    const Rigidbody* body = nullptr;
    const Collider* single = nullptr;
    bool hasBody = false, dynamic = false, trigger = false;
  };
  auto traits = [](const btCollisionObject* o) {
    Traits t;
    if (o->getUserIndex() == kBodyObject) {
      t.body = static_cast<const Rigidbody*>(o->getUserPointer());
      t.hasBody = true;
      t.dynamic = !t.body->isKinematic_;
    } else {
      t.single = static_cast<const Collider*>(o->getUserPointer());
      t.body = t.single->body_;
      t.hasBody = HasBody(*t.single);
      t.trigger = t.single->isTrigger_;
    }
    return t;
  };
  Traits a = traits(o0), b = traits(o1);
  if (a.body && a.body == b.body) return false;     // pieces of one body never meet
  if (!a.hasBody && !b.hasBody) return false;       // static against static
  if (!a.trigger && !b.trigger && !a.dynamic && !b.dynamic) return false;  // nothing would move or report
  if (a.single && b.single)
    return Physics::LayersCollide(a.single->gameObject()->layer(), b.single->gameObject()->layer());
  return true;
}

// --- registration ----------------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider* c) {
  if (c->id_ == 0) c->id_ = g_nextColliderId++;
  changed_ = true;
  c->world_ = this;
  c->worldIndex_ = colliders_.size();
  colliders_.push_back(c);
  addMember(c);
  c->gameObject()->transform().Watch();
  bind(c);
}

void PhysicsWorld::RemoveCollider(Collider* c) {
  changed_ = true;
  unbind(c);
  c->shape_.reset();
  swapRemove(colliders_, c, &Collider::worldIndex_);
  removeMember(c->gameObject(), c, nullptr);
  c->gameObject()->transform().Unwatch();
  c->world_ = nullptr;
  c->shapeDirty_ = true;
}

void PhysicsWorld::AddBody(Rigidbody* b) {
  changed_ = true;
  b->world_ = this;
  b->worldIndex_ = bodies_.size();
  bodies_.push_back(b);
  members_[b->gameObject()].body = b;
  b->gameObject()->transform().Watch();
  const Transform& t = b->gameObject()->transform();
  b->compound_ = std::make_unique<btCompoundShape>();
  btRigidBody::btRigidBodyConstructionInfo info(b->mass_, nullptr, b->compound_.get());
  b->body_ = std::make_unique<btRigidBody>(info);
  b->body_->setUserPointer(b);
  b->body_->setUserIndex(kBodyObject);
  btTransform pose = ToBt(t.position(), t.rotation());
  b->body_->setWorldTransform(pose);
  b->body_->setInterpolationWorldTransform(pose);
  b->applySettings();
  b->body_->setLinearVelocity(ToBt(b->pendingVelocity_));
  b->body_->setAngularVelocity(ToBt(b->pendingAngularVelocity_));
  b->pendingVelocity_ = b->pendingAngularVelocity_ = vec3(0.0f);
  b->compoundDirty_ = true;
  b->syncedChange_ = t.changeCount();
  // Colliders on this object and below it that now belong to it.
  std::vector<Collider*> found;
  b->gameObject()->GetComponentsInChildren<Collider>(found);
  for (Collider* c : found)
    if (c->world_ == this && !c->isCharacter_ && c->body_ != b && nearestBody(c) == b) RebindCollider(c);
}

void PhysicsWorld::RemoveBody(Rigidbody* b) {
  changed_ = true;
  b->pendingVelocity_ = ToGlm(b->body_->getLinearVelocity());
  b->pendingAngularVelocity_ = ToGlm(b->body_->getAngularVelocity());
  removeFromBullet(b);
  b->world_ = nullptr;
  swapRemove(bodies_, b, &Rigidbody::worldIndex_);
  removeMember(b->gameObject(), nullptr, b);
  b->gameObject()->transform().Unwatch();
  std::vector<Collider*> members = b->solids_;
  members.insert(members.end(), b->triggers_.begin(), b->triggers_.end());
  for (Collider* c : members) RebindCollider(c);
  b->body_.reset();
  b->compound_.reset();
  b->hasMoveTarget_ = b->hasMoveRotation_ = false;
}

void PhysicsWorld::addMember(Collider* c) {
  // Components keep their order on an object: the new one goes before the first that follows it there.
  const auto& components = c->gameObject()->components();
  auto position = [&](const Collider* x) {
    return std::find_if(components.begin(), components.end(), [x](const auto& k) { return k.get() == x; });
  };
  std::vector<Collider*>& list = members_[c->gameObject()].colliders;
  const auto at = position(c);
  list.insert(std::find_if(list.begin(), list.end(), [&](const Collider* x) { return position(x) > at; }), c);
}

void PhysicsWorld::removeMember(const GameObject* owner, Collider* c, Rigidbody* b) {
  auto it = members_.find(owner);
  if (it == members_.end()) return;
  Members& m = it->second;
  if (c) std::erase(m.colliders, c);
  if (b && m.body == b) m.body = nullptr;
  if (m.colliders.empty() && !m.body) members_.erase(it);
}

void PhysicsWorld::RebindCollider(Collider* c) {
  changed_ = true;
  unbind(c);
  bind(c);
}

void PhysicsWorld::InvalidateBody(Rigidbody* b) { removeFromBullet(b); }

Rigidbody* PhysicsWorld::nearestBody(const Collider* c) const {
  if (c->isCharacter_) return nullptr;
  for (GameObject* g = c->gameObject(); g; g = g->parent())
    if (auto it = members_.find(g); it != members_.end() && it->second.body) return it->second.body;
  return nullptr;
}

void PhysicsWorld::bind(Collider* c) {
  Rigidbody* b = nearestBody(c);
  c->body_ = b;
  const Transform& t = c->gameObject()->transform();
  c->syncedScale_ = t.lossyScale();
  c->shape_ = c->MakeShape(c->syncedScale_);
  c->shape_->setUserPointer(c);
  c->shapeDirty_ = false;
  c->syncedChange_ = t.changeCount();
  c->syncedLayer_ = c->gameObject()->layer();
  if (b && !c->isTrigger_) {
    b->solids_.push_back(c);
    removeFromBullet(b);
    return;
  }
  if (b) b->triggers_.push_back(c);
  addOwnObject(c);
}

void PhysicsWorld::unbind(Collider* c) {
  if (c->object_) {
    world_->removeCollisionObject(c->object_.get());
    c->object_.reset();
  }
  if (Rigidbody* b = c->body_) {
    auto& list = c->isTrigger_ ? b->triggers_ : b->solids_;
    auto it = std::find(list.begin(), list.end(), c);
    if (it != list.end()) {
      list.erase(it);
      // The compound must let go of the shape before it is freed.
      if (!c->isTrigger_) removeFromBullet(b);
    }
  }
  c->body_ = nullptr;
}

void PhysicsWorld::addOwnObject(Collider* c) {
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(c->shape_.get());
  object->setUserPointer(c);
  object->setUserIndex(kColliderObject);
  int flags = c->isTrigger_ ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
  if (HasBody(*c)) {
    // Follows a body or a character mover: moved by hand, always awake.
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    object->setActivationState(DISABLE_DEACTIVATION);
  } else {
    flags |= btCollisionObject::CF_STATIC_OBJECT;
    object->setActivationState(ISLAND_SLEEPING);
  }
  object->setCollisionFlags(flags);
  object->setWorldTransform(colliderPose(*c, c->isCharacter_));
  world_->addCollisionObject(object.get());
  c->object_ = std::move(object);
}

void PhysicsWorld::removeFromBullet(Rigidbody* b) {
  changed_ = true;
  if (!b->body_) return;
  if (b->body_->isInWorld()) world_->removeRigidBody(b->body_.get());
  auto empty = std::make_unique<btCompoundShape>();
  b->body_->setCollisionShape(empty.get());
  b->compound_ = std::move(empty);
  b->compoundDirty_ = true;
}

void PhysicsWorld::rebuildBody(Rigidbody* b) {
  const Transform& t = b->gameObject()->transform();
  btTransform toBody = ToBt(t.position(), t.rotation()).inverse();
  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b->solids_.size()));
  for (Collider* c : b->solids_) compound->addChildShape(toBody * colliderPose(*c, false), c->shape_.get());
  b->body_->setCollisionShape(compound.get());
  b->compound_ = std::move(compound);
  b->applySettings();
  // Fast bodies are swept so that they cannot pass through thin floors in one step.
  if (!b->solids_.empty()) {
    btVector3 lo, hi;
    b->compound_->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 size = hi - lo;
    float thinnest = std::min({size.x(), size.y(), size.z()});
    b->body_->setCcdMotionThreshold(thinnest * 0.5f);
    b->body_->setCcdSweptSphereRadius(thinnest * 0.4f);
  }
  // A body made afresh (a new shape, a kinematic switch) starts where its object is, without a sweep
  // from where the old one was.
  btTransform pose = ToBt(t.position(), t.rotation());
  b->body_->setWorldTransform(pose);
  b->body_->setInterpolationWorldTransform(pose);
  b->syncedChange_ = t.changeCount();
  world_->addRigidBody(b->body_.get());
  b->applySettings();
  b->compoundDirty_ = false;
}

// --- keeping Bullet in step with the transforms ----------------------------------------------------

void PhysicsWorld::applyGlobalSettings() {
  if (Physics::gravity != appliedGravity_) {
    appliedGravity_ = Physics::gravity;
    for (Rigidbody* b : bodies_) b->applySettings();
  }
  if (Physics::matrixVersion() != appliedMatrix_) {
    // Pairs were filtered when they formed: every object is put in again to be refiltered.
    appliedMatrix_ = Physics::matrixVersion();
    for (Collider* c : colliders_)
      if (c->object_) {
        world_->removeCollisionObject(c->object_.get());
        world_->addCollisionObject(c->object_.get());
      }
    for (Rigidbody* b : bodies_) removeFromBullet(b);
  }
}

void PhysicsWorld::SyncTransforms() {
  applyGlobalSettings();
  // Queries come many times a step; most find nothing changed since the last sync.
  if (!changed_ && Transform::sceneEdits() == syncedEdits_) return;
  // Taken before the passes, so that what they move themselves is looked at again next time.
  syncedEdits_ = Transform::sceneEdits();
  Transform::TakeMoved(moved_);
  if (changed_) {
    // A change the transforms do not show (a new, removed or reshaped collider, a body's settings):
    // everything is looked at.
    changed_ = false;
    for (size_t i = 0; i < colliders_.size(); ++i) syncCollider(colliders_[i]);
    for (size_t i = 0; i < bodies_.size(); ++i) syncBody(bodies_[i]);
    return;
  }
  // Only what moved; colliders first, since a body's sweep meets the colliders where they are now. A
  // sync may rebind a collider, never add or remove a member: the entries found stay put meanwhile.
  movedMembers_.clear();
  for (Transform* t : moved_)
    if (auto it = members_.find(t->gameObject()); it != members_.end()) movedMembers_.push_back(&it->second);
  for (const Members* m : movedMembers_) {
    // The copy keeps the loop safe anyway.
    movedColliders_ = m->colliders;
    for (Collider* c : movedColliders_) syncCollider(c);
  }
  for (const Members* m : movedMembers_)
    if (m->body) syncBody(m->body);
}

void PhysicsWorld::syncCollider(Collider* c) {
  const Transform& t = c->gameObject()->transform();
  int layer = c->gameObject()->layer();
  bool moved = t.changeCount() != c->syncedChange_;
  if (!moved && !c->shapeDirty_ && layer == c->syncedLayer_) return;
  // Moved under (or out from under) another body?
  if (moved && nearestBody(c) != c->body_) {
    RebindCollider(c);
    return;
  }
  c->syncedChange_ = t.changeCount();
  vec3 scale = t.lossyScale();
  bool reshape = c->shapeDirty_ || scale != c->syncedScale_;
  bool relayer = layer != c->syncedLayer_;
  c->syncedLayer_ = layer;
  Rigidbody* b = c->body_;
  if (b && !c->isTrigger_) {
    if (reshape || relayer) removeFromBullet(b);
    if (reshape) {
      c->syncedScale_ = scale;
      c->shape_ = c->MakeShape(scale);
      c->shape_->setUserPointer(c);
      c->shapeDirty_ = false;
    }
    if (b->compoundDirty_) return;  // rebuilt whole before the step
    // A piece that moved relative to its body.
    const Transform& bt = b->gameObject()->transform();
    btTransform local = ToBt(bt.position(), bt.rotation()).inverse() * colliderPose(*c, false);
    int index = static_cast<int>(std::find(b->solids_.begin(), b->solids_.end(), c) - b->solids_.begin());
    const btTransform& was = b->compound_->getChildTransform(index);
    if ((was.getOrigin() - local.getOrigin()).length2() > 1e-10f ||
        !(was.getRotation() == local.getRotation()))
      b->compound_->updateChildTransform(index, local, true);
    return;
  }
  btCollisionObject* object = c->object_.get();
  if (reshape || relayer) {
    world_->removeCollisionObject(object);
    if (reshape) {
      c->syncedScale_ = scale;
      c->shape_ = c->MakeShape(scale);
      c->shape_->setUserPointer(c);
      c->shapeDirty_ = false;
      object->setCollisionShape(c->shape_.get());
    }
    object->setWorldTransform(colliderPose(*c, c->isCharacter_));
    world_->addCollisionObject(object);
  } else {
    // A character turning on the spot keeps its upright pose, and its box with it.
    const btTransform pose = colliderPose(*c, c->isCharacter_);
    if (pose == object->getWorldTransform()) return;
    object->setWorldTransform(pose);
    world_->updateSingleAabb(object);
  }
}

void PhysicsWorld::syncBody(Rigidbody* b) {
  if (b->compoundDirty_) rebuildBody(b);
  Transform& t = b->gameObject()->transform();
  bool moved = t.changeCount() != b->syncedChange_;
  if (b->isKinematic_) {
    if (b->hasMoveTarget_ || b->hasMoveRotation_) {
      // Moved over the step: Bullet gives it the velocity that pushes dynamic bodies on the way.
      vec3 p = b->hasMoveTarget_ ? b->movePosition_ : t.position();
      quat q = b->hasMoveRotation_ ? b->moveRotation_ : t.rotation();
      b->body_->setWorldTransform(ToBt(p, q));
    } else if (moved) {
      // Set by hand: a jump, not a motion.
      btTransform pose = ToBt(t.position(), t.rotation());
      b->body_->setWorldTransform(pose);
      b->body_->setInterpolationWorldTransform(pose);
    }
    b->syncedChange_ = t.changeCount();
    // Queries before the next step look its pieces up by their boxes: they must be where it is now.
    if (b->hasMoveTarget_ || b->hasMoveRotation_ || moved) world_->updateSingleAabb(b->body_.get());
    return;
  }
  if (moved) sweepTeleport(b, t.position(), t.rotation());
}

void PhysicsWorld::sweepTeleport(Rigidbody* b, vec3 target, quat rotation) {
  btRigidBody& body = *b->body_;
  vec3 from = ToGlm(body.getWorldTransform().getOrigin());
  vec3 end = target;
  if (!b->solids_.empty() && glm::length(target - from) > 1e-6f) {
    SweepQuery q;
    q.world = world_.get();
    q.rotation = ToBt(rotation);
    q.self = &body;
    for (int i = 0; i < b->compound_->getNumChildShapes(); ++i)
      q.parts.push_back({static_cast<const btConvexShape*>(b->compound_->getChildShape(i)),
                         b->compound_->getChildTransform(i), b->solids_[static_cast<size_t>(i)]});
    // Static and kinematic colliders stop it; other dynamic bodies are the solver's business.
    q.filter = [](const SweepPart& part, const Collider& other) {
      return !IsDynamic(other) && Physics::LayersCollide(part.collider->gameObject()->layer(), other.gameObject()->layer());
    };
    end = SlideMove(q, from, target - from, 3, [&](const SweepHit& hit, vec3&) {
      if (hit.self) contacts_.AddSweptTouch(*hit.self, *hit.collider, {hit.point, hit.normal, 0.0f});
    });
  }
  btTransform pose(ToBt(rotation), ToBt(end));
  body.setWorldTransform(pose);
  body.setInterpolationWorldTransform(pose);
  world_->updateSingleAabb(&body);
  Transform& t = b->gameObject()->transform();
  if (end != target) t.SetPosition(end);
  b->syncedChange_ = t.changeCount();
}

void PhysicsWorld::writeBack() {
  for (Rigidbody* b : bodies_) {
    Transform& t = b->gameObject()->transform();
    if (b->isKinematic_) {
      if (b->hasMoveTarget_ || b->hasMoveRotation_)
        t.SetPositionAndRotation(b->hasMoveTarget_ ? b->movePosition_ : t.position(),
                                 b->hasMoveRotation_ ? b->moveRotation_ : t.rotation());
      b->hasMoveTarget_ = b->hasMoveRotation_ = false;
    } else {
      const btTransform& pose = b->body_->getWorldTransform();
      t.SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
    }
    b->syncedChange_ = t.changeCount();
  }
}

// Bullet files what has come to rest into its tree of resting objects one by one, each where it fits
// best at the moment; a level laid out along the track grows that tree several times deeper than a
// balanced one, and every query walks it. Rebuilt whole (in groups small enough for Bullet's best
// build) when a step has filed something into it and it has grown that deep.
void PhysicsWorld::rebalanceResting() {
  constexpr int kRebuildGroup = 32;
  btDbvt& resting = broadphase_->m_sets[1];
  // Bullet sets its count of leaves left to tidy to the whole tree in a step that filed any.
  if (broadphase_->m_fixedleft != resting.m_leaves || resting.m_leaves < 8) return;
  int balanced = 1;
  while ((1 << balanced) < resting.m_leaves) ++balanced;
  if (btDbvt::maxdepth(resting.m_root) > 2 * balanced) resting.optimizeTopDown(kRebuildGroup);
}

void PhysicsWorld::FixedStep(float dt) {
  SyncTransforms();
  for (Rigidbody* b : bodies_) b->velocityIntoStep_ = ToGlm(b->body_->getLinearVelocity());
  // One step of exactly dt (no substeps, no interpolation).
  world_->stepSimulation(dt, 0);
  rebalanceResting();
  writeBack();
  contacts_.Collect(*dispatcher_);
  contacts_.Deliver();
}

}  // namespace engine
