#include "engine/physics/Contacts.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// Points further apart than this are near, not touching (Bullet keeps them a little longer).
constexpr float kContactOffset = 0.01f;
}  // namespace

// A touch keyed by the pair, the lower id first; `point`'s normal points towards `x`.
ContactTracker::Touch ContactTracker::orderedTouch(Collider* x, Collider* y, ContactPoint point) {
  bool flip = x->id_ > y->id_;
  Touch t;
  t.a = flip ? y : x;
  t.b = flip ? x : y;
  t.key = (uint64_t(t.a->id_) << 32) | t.b->id_;
  if (flip) point.normal = -point.normal;
  t.points.push_back(point);
  return t;
}

void ContactTracker::Clear() {
  swept_.clear();
  touching_.clear();
  next_.clear();
  current_.clear();
  events_.clear();
}

void ContactTracker::AddSweptTouch(Collider& mover, Collider& other, const ContactPoint& point) {
  swept_.push_back({Ref<Collider>(&mover), Ref<Collider>(&other), point});
}

void ContactTracker::Collect(btDispatcher& dispatcher) {
  current_.clear();
  for (const SweptTouch& s : swept_) {
    Collider* mover = s.mover.get();
    Collider* other = s.other.get();
    if (!mover || !other || mover == other) continue;
    current_.push_back(orderedTouch(mover, other, s.point));
  }
  swept_.clear();
  int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& p = m->getContactPoint(j);
      if (p.getDistance() > kContactOffset) continue;
      Collider* c0 = PhysicsWorld::ColliderOf(o0, p.m_index0);
      Collider* c1 = PhysicsWorld::ColliderOf(o1, p.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      // Bullet's normal points from object 1 towards object 0.
      current_.push_back(orderedTouch(
          c0, c1, {ToGlm((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f), ToGlm(p.m_normalWorldOnB), p.getDistance()}));
    }
  }
  // One entry per pair of colliders, in key order.
  std::stable_sort(current_.begin(), current_.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
  size_t w = 0;
  for (size_t r = 0; r < current_.size(); ++r) {
    if (w > 0 && current_[w - 1].key == current_[r].key) {
      auto& into = current_[w - 1].points;
      into.insert(into.end(), current_[r].points.begin(), current_[r].points.end());
    } else {
      if (w != r) current_[w] = std::move(current_[r]);
      ++w;
    }
  }
  current_.resize(w);

  next_.clear();
  auto old = touching_.begin();
  auto exitOld = [&](const Pair& p) {
    if (p.a && p.b) addEvent(Phase::Exit, p.trigger, p.a.get(), p.b.get(), {});
  };
  for (Touch& t : current_) {
    bool trigger = t.a->isTrigger() || t.b->isTrigger();
    // Solid contacts report only when something dynamic is involved (kinematic against static is silent).
    if (!trigger && !PhysicsWorld::IsDynamic(*t.a) && !PhysicsWorld::IsDynamic(*t.b)) continue;
    while (old != touching_.end() && old->first < t.key) exitOld((old++)->second);
    Phase phase = Phase::Enter;
    if (old != touching_.end() && old->first == t.key) {
      if (old->second.trigger == trigger) phase = Phase::Stay;
      else exitOld(old->second);
      ++old;
    }
    addEvent(phase, trigger, t.a, t.b, std::move(t.points));
    next_.emplace_back(t.key, Pair{Ref<Collider>(t.a), Ref<Collider>(t.b), trigger});
  }
  while (old != touching_.end()) exitOld((old++)->second);
  touching_.swap(next_);
}

void ContactTracker::addEvent(Phase phase, bool trigger, Collider* a, Collider* b, std::vector<ContactPoint> points) {
  Event e{phase, trigger, Ref<Collider>(a), Ref<Collider>(b), std::move(points)};
  if (!trigger) {
    e.velocityA = PhysicsWorld::VelocityOf(*a);
    e.velocityB = PhysicsWorld::VelocityOf(*b);
  }
  events_.push_back(std::move(e));
}

void ContactTracker::Deliver() {
  std::vector<Event> events;
  events.swap(events_);
  for (const Event& e : events) {
    if (Collider* a = e.a.get(); a && e.b) deliverSide(e, *a, *e.b.get(), true);
    if (Collider* b = e.b.get(); b && e.a) deliverSide(e, *b, *e.a.get(), false);
  }
  events.clear();
  if (events_.empty()) events_.swap(events);  // keeps the storage for the next step
}

void ContactTracker::deliverSide(const Event& e, Collider& self, Collider& other, bool selfIsA) {
  const bool stay = e.phase == Phase::Stay;
  auto hears = [stay](const Component& c) { return stay ? c.hearsStays() : c.hearsContacts(); };
  GameObject* body = nullptr;
  if (Rigidbody* b = self.attachedRigidbody(); b && b->gameObject() != self.gameObject()) body = b->gameObject();
  // Nobody on either side to tell (a touch going on is mostly such): nothing to build.
  auto anyHears = [&](const GameObject* go) {
    return go && std::any_of(go->components().begin(), go->components().end(), [&](const auto& c) { return hears(*c); });
  };
  if (!anyHears(self.gameObject()) && !anyHears(body)) return;
  Ref<GameObject> receivers[2] = {Ref<GameObject>(self.gameObject()), Ref<GameObject>(body)};
  Ref<Collider> otherRef(&other);
  Collision collision;
  if (!e.trigger) {
    collision.collider = &other;
    collision.gameObject = other.gameObject();
    collision.rigidbody = other.attachedRigidbody();
    collision.contacts = e.points;
    if (!selfIsA)
      for (ContactPoint& p : collision.contacts) p.normal = -p.normal;
    collision.relativeVelocity = selfIsA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
  }
  // The list's storage is borrowed for the call and handed back after it (a hook that somehow delivered
  // again would find none to borrow and make its own).
  std::vector<Ref<Component>> components;
  components.swap(receiverScratch_);
  struct GiveBack {
    std::vector<Ref<Component>>& list;
    std::vector<Ref<Component>>& scratch;
    ~GiveBack() {
      list.clear();
      if (scratch.capacity() < list.capacity()) scratch.swap(list);
    }
  } giveBack{components, receiverScratch_};
  for (const Ref<GameObject>& receiver : receivers) {
    GameObject* go = receiver.get();
    if (!go || !go->activeInHierarchy()) continue;
    // The hooks may add, remove or destroy anything: work from weak references. Components without a
    // contact hook of their own would do nothing with it.
    components.clear();
    for (const auto& c : go->components())
      if (hears(*c)) components.emplace_back(c.get());
    for (const Ref<Component>& ref : components) {
      if (!receiver || !receiver->activeInHierarchy() || !otherRef) return;
      Component* c = ref.get();
      if (!c) continue;
      switch (e.phase) {
        case Phase::Enter: e.trigger ? c->OnTriggerEnter(other) : c->OnCollisionEnter(collision); break;
        case Phase::Stay: e.trigger ? c->OnTriggerStay(other) : c->OnCollisionStay(collision); break;
        case Phase::Exit: e.trigger ? c->OnTriggerExit(other) : c->OnCollisionExit(collision); break;
      }
    }
  }
}

}  // namespace engine
