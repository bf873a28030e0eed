#pragma once
// A piece of behaviour on an object. The engine calls its hooks in the frame order the game relies on:
// Awake and OnEnable on creation, Start before the first Update, FixedUpdate per physics step,
// LateUpdate after animation, contact hooks after each step. Which per-frame hooks a class has is read
// from its type when the engine creates it (AddComponent<T>, a registered template type), so an
// override may call the base version; a component handed over as a bare Component gets every hook.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/time/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
class FieldReader;

// The engine's per-frame hooks, a bit each in a component's hook masks.
enum EngineHook { kStartHook, kUpdateHook, kFixedUpdateHook, kLateUpdateHook, kHookCount };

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

  // Lifecycle hooks. A class that leaves a per-frame one as it is costs that pass nothing.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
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

  // Whether the class has a contact hook of its own: contacts are told only to components that have.
  bool hearsContacts() const { return hearsContacts_; }
  // Whether it has a stay hook: a touch that goes on is told only to those (most hear only the start
  // and the end of one).
  bool hearsStays() const { return hearsStays_; }

  // The per-frame hooks class T declares (Start always counts). A hook the engine cannot see, such as a
  // private override, counts as present: calling an empty hook is cheap, missing a real one is not.
  template <class T>
  static constexpr uint8_t HooksOf() {
    uint8_t mask = 1u << kStartHook;
    if constexpr (!requires { &T::Update; }) mask |= 1u << kUpdateHook;
    else if (overrides(&T::Update)) mask |= 1u << kUpdateHook;
    if constexpr (!requires { &T::FixedUpdate; }) mask |= 1u << kFixedUpdateHook;
    else if (overrides(&T::FixedUpdate)) mask |= 1u << kFixedUpdateHook;
    if constexpr (!requires { &T::LateUpdate; }) mask |= 1u << kLateUpdateHook;
    else if (overrides(&T::LateUpdate)) mask |= 1u << kLateUpdateHook;
    return mask;
  }
  // Whether class T has a contact hook of its own (one the engine cannot see counts, as above).
  template <class T>
  static constexpr bool HearsContacts() {
    if constexpr (!requires { &T::OnTriggerEnter; &T::OnTriggerExit; &T::OnCollisionEnter; &T::OnCollisionExit; })
      return true;
    else
      return HearsStays<T>() || overrides(&T::OnTriggerEnter, &Component::OnTriggerEnter) ||
             overrides(&T::OnTriggerExit, &Component::OnTriggerExit) ||
             overrides(&T::OnCollisionEnter, &Component::OnCollisionEnter) ||
             overrides(&T::OnCollisionExit, &Component::OnCollisionExit);
  }
  template <class T>
  static constexpr bool HearsStays() {
    if constexpr (!requires { &T::OnTriggerStay; &T::OnCollisionStay; })
      return true;
    else
      return overrides(&T::OnTriggerStay, &Component::OnTriggerStay) ||
             overrides(&T::OnCollisionStay, &Component::OnCollisionStay);
  }
  // Gives a component created elsewhere (a factory) the hooks of its type.
  template <class T>
  static std::unique_ptr<T> WithHooks(std::unique_ptr<T> c) {
    c->hooks_ = HooksOf<T>();
    c->hearsContacts_ = HearsContacts<T>();
    c->hearsStays_ = HearsStays<T>();
    return c;
  }

 private:
  // A hook inherited unchanged names Component's own version; any override names its class's.
  template <class M>
  static constexpr bool overrides(M) {
    return !std::is_same_v<M, void (Component::*)()>;
  }
  template <class M, class Base>
  static constexpr bool overrides(M, Base) {
    return !std::is_same_v<M, Base>;
  }
  friend class GameObject;
  friend class Engine;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool destroying_ = false;    // a destroy of this component alone is under way
  bool destroyed_ = false;     // OnDestroy ran
  size_t registryIndex_ = static_cast<size_t>(-1);
  uint64_t serial_ = 0;          // creation order, the key of the engine's hook lists
  uint8_t hooks_ = 0xff;          // bit per engine hook: the class has it
  bool hearsContacts_ = true;     // the class has a contact hook
  bool hearsStays_ = true;        // the class has a stay hook
  uint8_t listed_ = 0;            // bit per engine hook: in that hook's list
};

}  // namespace engine
