/*
 * Keeps the tree of scene objects: who owns each object, and which of its components are awake and
 * enabled. An attached object sits in one owning list, its parent's children or a scene's roots,
 * and attachTo and detachFromOwner move it between them. activeSelf_ is the object's own switch,
 * while activeInHierarchy_ caches that switch combined with those of its ancestors, and
 * propagateActive carries changes down. The component flags awoken_ and enableCalled_ limit Awake
 * to one run and pair OnEnable with OnDisable.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/scene/Scene.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() {
  // Teardown without callbacks (scene unload and engine shutdown run the callbacks before this).
  children_.clear();
  bool engine = Engine::Exists();
  for (auto& c : components_) {
    if (engine) {
      // The engine was handed raw pointers by attach, so each component is withdrawn before the
      // clear below frees it.
      Engine::Get().stopRoutinesOf(c.get());
      Engine::Get().unregisterComponent(c.get());
    }
  }
  components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  auto* g = new GameObject(std::move(name));
  Engine& e = Engine::Get();
  g->attachTo(parent ? parent->gameObject() : nullptr, e.activeScene(), -1);
  // Set directly, without propagateActive, because a new object has no components or children to
  // notify.
  g->activeInHierarchy_ = parent ? parent->gameObject()->activeInHierarchy_ : true;
  return g;
}

// Takes ownership of this object, so any earlier owner must have let go first. With three
// siblings, index 3 inserts at the end, and -1 or 4 appends.
void GameObject::attachTo(GameObject* parent, Scene* scene, int index) {
  parent_ = parent;
  auto& list = parent ? parent->children_ : scene->roots_;
  scene_ = parent ? nullptr : scene;
  if (index < 0 || index > static_cast<int>(list.size()))
    list.emplace_back(this);
  else
    list.emplace(list.begin() + index, this);
  transform_.markDirty();
}

std::unique_ptr<GameObject> GameObject::detachFromOwner() {
  auto& list = parent_ ? parent_->children_ : scene()->roots_;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == this) {
      // Moved out before the erase, which would otherwise delete this object. The caller now owns
      // it, and dropping the result destroys it.
      std::unique_ptr<GameObject> self = std::move(*it);
      list.erase(it);
      parent_ = nullptr;
      scene_ = nullptr;
      return self;
    }
  return nullptr;
}

Scene* GameObject::scene() const {
  const GameObject* g = this;
  while (g->parent_) g = g->parent_;
  return g->scene_;
}

void GameObject::SetLayer(int layer) {
  layer = std::clamp(layer, 0, 31);
  if (layer == layer_) return;
  layer_ = layer;
  ++Transform::sceneEdits_;
  transform_.noteMoved();
}

Component* GameObject::attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->owner_ = this;
  components_.push_back(std::move(c));
  Engine::Get().registerComponent(raw);
  if (activeInHierarchy_) {
    std::weak_ptr<char> alive = raw->lifeToken();
    // Set before the call, so that a SetActive from inside Awake cannot run Awake a second time.
    raw->awoken_ = true;
    raw->Awake();
    if (!alive.expired() && raw->enabled_ && !raw->enableCalled_ && activeInHierarchy_) {
      raw->enableCalled_ = true;
      raw->OnEnable();
    }
  }
  return raw;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  propagateActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::propagateActive(bool parentActive) {
  bool now = parentActive && activeSelf_;
  // An unchanged result ends the walk here, so a child switched off by itself keeps its subtree
  // asleep when the parent wakes.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  for (auto& c : components_) Engine::Get().refreshHooks(c.get());
  Ref<GameObject> self = this;
  // Callbacks may destroy this object or any component or child, or add some: the loops walk what stood
  // when they began (an added component wakes as it is added, an added child with its parent's activity).
  for (auto& c : Snapshot(components_)) {
    if (!c) continue;
    if (activeInHierarchy_ != now) return;  // a callback flipped the activity again; that call did the rest
    if (now) {
      if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
        if (!self) return;
        if (!c) continue;
      }
      if (c->enabled_ && !c->enableCalled_ && activeInHierarchy_) {
        c->enableCalled_ = true;
        c->OnEnable();
      }
    } else {
      Engine::Get().stopRoutinesOf(c.get());
      if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
      }
    }
    if (!self) return;
  }
  for (auto& child : Snapshot(children_)) {
    // A callback may have moved the child elsewhere, in which case its activity no longer depends
    // on this object.
    if (child && child->parent_ == this) child->propagateActive(activeInHierarchy_);
    if (!self) return;
  }
}

GameObject* GameObject::Find(std::string_view name) {
  Engine& e = Engine::Get();
  GameObject* found = nullptr;
  auto search = [&](auto&& self, GameObject* g) -> void {
    // An inactive object hides its whole subtree. The search is depth first, with the active scene
    // before the persistent one.
    if (found || !g->activeInHierarchy_) return;
    if (g->name_ == name) {
      found = g;
      return;
    }
    for (auto& ch : g->children_) self(self, ch.get());
  };
  for (Scene* s : {e.activeScene(), e.persistentScene()})
    if (s)
      for (auto& r : s->roots_) search(search, r.get());
  return found;
}

}  // namespace engine
