#pragma once
// Showing and hiding what an authored reference names, when it names anything: the one helper for the
// panels' show/hide (a reference may be empty or point at a destroyed object).
#include "engine/scene/GameObject.h"

namespace game {

inline void setShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

inline void setShown(const engine::Ref<engine::GameObject>& object, bool shown) { setShown(object.get(), shown); }

// A component's own object.
template <class T>
void setShown(const engine::Ref<T>& component, bool shown) {
  if (component) component->gameObject()->SetActive(shown);
}

}  // namespace game
