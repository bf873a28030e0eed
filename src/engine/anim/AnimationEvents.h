#pragma once
// Named handlers for animation events, kept on the animated object so that any of its components can
// register, before or after the animator exists. A handler registered by a component is dropped when
// that component is destroyed.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class AnimationEvents : public Component {
 public:
  using Handler = std::function<void()>;
  // The registry of an object, added on first use.
  static AnimationEvents& Of(GameObject& object);

  void Add(std::string event, Handler handler, const Component* owner = nullptr);
  // Every handler of `owner` goes.
  void RemoveOwner(const Component* owner);
  // Calls the live handlers of `event` in registration order; false when there were none.
  bool Dispatch(const std::string& event);

 private:
  struct Entry {
    std::string event;
    Handler handler;
    Ref<Component> owner;
    bool owned = false;
  };
  std::vector<Entry> entries_;
};

// For components: `RegisterAnimationEvent(*this, "Event_Revive", [this] { ... })`.
void RegisterAnimationEvent(Component& owner, std::string event, std::function<void()> handler);

}  // namespace engine
