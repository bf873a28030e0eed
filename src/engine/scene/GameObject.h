#pragma once
// A named object in a scene: a transform, components and child objects. Objects are owned by their
// parent or their scene, never by a component.
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
 public:
  // Creates an active object in the active scene, or under `parent`.
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const;

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto c = Component::WithHooks(std::make_unique<T>(std::forward<A>(args)...));
    T* raw = c.get();
    attach(std::move(c));
    return raw;
  }
  Component* AddComponent(std::unique_ptr<Component> c) { return attach(std::move(c)); }

  template <class T> T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T> void GetComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  GameObject* parent() const { return parent_; }

  // The first active object with that name in the loaded scenes, nullptr when none.
  static GameObject* Find(std::string_view name);

 private:
  friend class Transform;
  friend class Engine;
  friend class Scene;
  friend class TemplateLibrary;
  GameObject(std::string name);
  Component* attach(std::unique_ptr<Component> c);
  // Runs Awake/OnEnable (or OnDisable) on every component whose activity changed below this object.
  void propagateActive(bool parentActive);
  std::unique_ptr<GameObject> detachFromOwner();
  void attachTo(GameObject* parent, Scene* scene, int index);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroying_ = false;
  Transform transform_;
  Scene* scene_ = nullptr;    // set on roots only; children ask their root
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
};

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (auto& ch : children_)
    if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T> void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  GetComponents<T>(out);
  for (auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
}

template <class T> T* GameObject::GetComponentInParent() const {
  for (const GameObject* g = this; g; g = g->parent_)
    if (auto* t = g->GetComponent<T>()) return t;
  return nullptr;
}

template <class T> T* Component::GetComponent() const { return owner_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_->GetComponentInChildren<T>(includeInactive);
}

// Destruction. Destroy takes effect at the end of the frame (or after `delay` seconds of scaled time);
// DestroyImmediate at once. Either works on objects and on single components.
void Destroy(Object* target, float delay = 0.0f);
void DestroyImmediate(Object* target);
// Keeps a root object (and its children) across scene loads.
void DontDestroyOnLoad(GameObject* root);

// The single-instance pattern of the game's `Ins` / `instance` / `Instance` fields: the first claimant
// wins; a later one is refused and, when asked, destroys its object at once.
template <class T>
bool ClaimSingleInstance(Ref<T>& slot, T* self, bool destroyDuplicate = true) {
  if (slot && slot.get() != self) {
    if (destroyDuplicate) DestroyImmediate(self->gameObject());
    return false;
  }
  slot = self;
  return true;
}

}  // namespace engine
