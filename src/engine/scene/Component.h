#pragma once
// A piece of behaviour on an object. The engine calls its hooks in the frame order the game relies on:
// Awake and OnEnable on creation, Start before the first Update, FixedUpdate per physics step,
// LateUpdate after animation, contact hooks after each step.
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/time/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
class FieldReader;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject* gameObject() const { return owner_; }
  Transform& transform() const;
  const std::string& name() const;
  bool CompareTag(std::string_view tag) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Lifecycle hooks. The per-frame ones left as they are tell the engine, on their first call, to stop
  // calling them on this component, so an override must not call these base versions.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update();
  virtual void FixedUpdate();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationQuit() {}
  // Contact hooks (after each physics step).
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerStay(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
  virtual void OnCollisionEnter(const Collision& c) {}
  virtual void OnCollisionStay(const Collision& c) {}
  virtual void OnCollisionExit(const Collision& c) {}

  // Reads the component's authored fields from a template.
  virtual void ReadFields(FieldReader& fields) {}

  // Routines owned by this component; they end when its object is deactivated or destroyed.
  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(Coroutine& handle);
  void StopAllCoroutines();

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable
  size_t registryIndex_ = static_cast<size_t>(-1);
  uint64_t serial_ = 0;          // creation order, the key of the engine's hook lists
  uint8_t hooks_ = 0xff;          // bit per engine hook: the class may have it
  uint8_t listed_ = 0;            // bit per engine hook: in that hook's list
};

}  // namespace engine
