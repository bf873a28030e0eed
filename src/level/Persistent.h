#pragma once
// The level-construction objects that outlive scene loads (the registry, the generator's template
// lists): the first one becomes the single instance and is kept across loads; a copy that a later
// scene load brings is removed at the end of its frame.
#include "engine/scene/GameObject.h"

namespace game {

template <class T>
void ClaimPersistentInstance(engine::Ref<T>& slot, T* self) {
  if (!engine::ClaimSingleInstance(slot, self, false)) {
    engine::Destroy(self->gameObject());
    return;
  }
  if (!self->gameObject()->parent()) engine::DontDestroyOnLoad(self->gameObject());
}

}  // namespace game
