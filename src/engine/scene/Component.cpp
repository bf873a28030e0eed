/*
 * Answers identity questions through the owner, which must be set for them, and passes routines to
 * the engine with this component as their owner. Switching it on or off keeps OnEnable and
 * OnDisable in matched pairs.
 */
#include "engine/scene/Component.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }
bool Component::CompareTag(std::string_view tag) const { return owner_->CompareTag(tag); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (owner_ && Engine::Exists()) Engine::Get().refreshHooks(this);
  // Before Awake, or on an inactive object, only the flag and the engine's hook lists are brought
  // up to date.
  if (!owner_ || !owner_->activeInHierarchy() || !awoken_) return;
  if (enabled && !enableCalled_) {
    // Set before the hook runs, so an OnEnable that disables its own component still gets its
    // OnDisable.
    enableCalled_ = true;
    OnEnable();
  } else if (!enabled && enableCalled_) {
    enableCalled_ = false;
    OnDisable();
  }
}

Coroutine Component::StartCoroutine(Routine routine) {
  // An inactive object cannot run routines; the frame is dropped at once.
  if (!owner_ || !owner_->activeInHierarchy()) return Coroutine{};
  return Coroutine{Engine::Get().startRoutine(this, std::move(routine))};
}

void Component::StopCoroutine(Coroutine& handle) {
  if (handle) Engine::Get().stopRoutine(handle.id);
  handle = Coroutine{};
}

void Component::StopAllCoroutines() { Engine::Get().stopRoutinesOf(this); }

}  // namespace engine
