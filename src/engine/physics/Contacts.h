#pragma once
// Turns Bullet's contact manifolds into enter / stay / exit reports, once per pair of colliders, and
// delivers them to every component of both objects (and of a collider's body object, when the body is
// on an ancestor). A report never reaches a destroyed or inactive object, nor names a destroyed collider.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/Collision.h"
#include "engine/scene/Object.h"

class btDispatcher;

namespace engine {

class Collider;
class Component;

class ContactTracker {
 public:
  // Reads the manifolds of the step just taken and works out what changed.
  void Collect(btDispatcher& dispatcher);
  // A solid touch no manifold shows: a body moved by hand was stopped against `other` just short of it
  // (Bullet finds no contact in the gap the move keeps). Counted in the next Collect.
  void AddSweptTouch(Collider& mover, Collider& other, const ContactPoint& point);
  // Calls the hooks; game code may destroy, disable or move anything meanwhile.
  void Deliver();
  void Clear();

 private:
  enum class Phase { Enter, Stay, Exit };
  struct Touch {
    uint64_t key = 0;
    Collider* a = nullptr;  // the lower id
    Collider* b = nullptr;
    std::vector<ContactPoint> points;  // normals towards a
  };
  struct Pair {
    Ref<Collider> a, b;
    bool trigger = false;
  };
  struct Event {
    Phase phase;
    bool trigger;
    Ref<Collider> a, b;
    std::vector<ContactPoint> points;
    vec3 velocityA{0.0f}, velocityB{0.0f};
  };
  static Touch orderedTouch(Collider* x, Collider* y, ContactPoint point);
  void addEvent(Phase phase, bool trigger, Collider* a, Collider* b, std::vector<ContactPoint> points);
  void deliverSide(const Event& e, Collider& self, Collider& other, bool selfIsA);

  // The pairs touching after the last step, in key order, and the list the next step fills (both kept
  // for their storage).
  std::vector<std::pair<uint64_t, Pair>> touching_, next_;
  std::vector<Touch> current_;  // reused between steps
  std::vector<Event> events_;
  struct SweptTouch {
    Ref<Collider> mover, other;
    ContactPoint point;  // normal towards the mover
  };
  std::vector<SweptTouch> swept_;
  std::vector<Ref<Component>> receiverScratch_;  // deliverSide's list of the components to call
};

}  // namespace engine
