/*
 * Keeps a list of named callbacks on an object and runs those whose name matches a dispatched
 * event. Entries of destroyed owners are passed over, then erased once the dispatch loop has
 * ended.
 */
#include "engine/anim/AnimationEvents.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace engine {

AnimationEvents& AnimationEvents::Of(GameObject& object) {
  if (auto* r = object.GetComponent<AnimationEvents>()) return *r;
  return *object.AddComponent<AnimationEvents>();
}

void AnimationEvents::Add(std::string event, Handler handler, const Component* owner) {
  // The owned flag tells a handler added without an owner, which stays, from one whose owner has
  // died; the empty Ref looks the same in both cases.
  entries_.push_back({std::move(event), std::move(handler), Ref<Component>(const_cast<Component*>(owner)), owner != nullptr});
}

void AnimationEvents::RemoveOwner(const Component* owner) {
  std::erase_if(entries_, [&](const Entry& e) { return e.owned && e.owner.get() == owner; });
}

bool AnimationEvents::Dispatch(const std::string& event) {
  std::weak_ptr<char> alive = lifeToken();
  bool handled = false;
  // By index, on copies: a handler may register more, or destroy the object.
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].event != event || (entries_[i].owned && !entries_[i].owner)) continue;
    Handler h = entries_[i].handler;
    handled = true;
    h();
    // The handler destroyed this component, so entries_ is gone and must not be touched again.
    if (alive.expired()) return true;
  }
  std::erase_if(entries_, [](const Entry& e) { return e.owned && !e.owner; });
  return handled;
}

void RegisterAnimationEvent(Component& owner, std::string event, std::function<void()> handler) {
  AnimationEvents::Of(*owner.gameObject()).Add(std::move(event), std::move(handler), &owner);
}

}  // namespace engine
