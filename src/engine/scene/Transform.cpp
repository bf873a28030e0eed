#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

const std::shared_ptr<char>& Transform::lifeToken() const { return owner_->lifeToken(); }

// A dirty transform has only dirty descendants (computing a pose computes its ancestors' first), so
// marking one that is already dirty has nothing left to do.
void Transform::markDirty() {
  if (dirty_) return;
  dirty_ = true;
  ++changeCount_;
  ++sceneEdits_;
  noteMoved();
  for (auto& ch : owner_->children_) ch->transform_.markDirty();
}

// Below a dirty or stale transform everything is marked already.
void Transform::markStale() {
  if (dirty_ || stale_) return;
  stale_ = true;
  for (auto& ch : owner_->children_) ch->transform_.markStale();
}

void Transform::Owe(OwedPose& source) {
  if (owed_ == &source) return;
  // The earlier owner's pose came first: written now, before this one is owed.
  if (owed_) owed_->Settle();
  owed_ = &source;
  markStale();
}

void Transform::settleOwedAbove() const {
  for (const GameObject* g = owner_; g; g = g->parent_) g->transform_.settleOwed();
}

void Transform::countWatchesAbove(int change) {
  for (GameObject* g = owner_; g; g = g->parent_) g->transform_.watchedBelow_ += change;
}

void Transform::noteMoved() {
  if (watchers_ <= 0 || movedIndex_ != kNotListed) return;
  movedIndex_ = moved_.size();
  moved_.push_back(this);
}

Transform::~Transform() {
  if (movedIndex_ != kNotListed) moved_[movedIndex_] = nullptr;
}

void Transform::TakeMoved(std::vector<Transform*>& out) {
  out.clear();
  out.swap(moved_);
  size_t kept = 0;
  for (Transform* t : out)
    if (t) {
      t->movedIndex_ = kNotListed;
      t->updateWorld();
      out[kept++] = t;
    }
  out.resize(kept);
}

void Transform::updateWorld() const {
  if (!dirty_ && !stale_) return;
  // Owed poses first, this one's and the ancestors': writing one marks what it moves dirty.
  settleOwed();
  if (GameObject* p = owner_->parent_) p->transform_.updateWorld();
  stale_ = false;
  if (!dirty_) return;
  // Translation, rotation and scale put together directly: the rotation's axes scaled, the position
  // as the last column (what multiplying the three matrices gives, without the multiplications).
  mat4 local = glm::mat4_cast(localRotation_);
  for (int axis = 0; axis < 3; ++axis) local[axis] *= localScale_[axis];
  local[3] = vec4(localPosition_, 1.0f);
  inverseKept_ = false;
  if (GameObject* p = owner_->parent_) {
    const Transform& pt = p->transform_;
    world_ = pt.world_ * local;
    worldRotation_ = glm::normalize(pt.worldRotation_ * localRotation_);
    worldScale_ = pt.worldScale_ * localScale_;
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  dirty_ = false;
}

// Every write settles an owed pose first: written every frame, it would have come before this write.
void Transform::SetLocalPosition(vec3 p) {
  settleOwed();
  localPosition_ = p;
  markDirty();
}
void Transform::SetLocalRotation(quat q) {
  settleOwed();
  localRotation_ = glm::normalize(q);
  markDirty();
}
void Transform::SetLocalScale(vec3 s) {
  settleOwed();
  localScale_ = s;
  markDirty();
}

vec3 Transform::position() const {
  updateWorld();
  return vec3(world_[3]);
}
quat Transform::rotation() const {
  updateWorld();
  return worldRotation_;
}
vec3 Transform::lossyScale() const {
  updateWorld();
  return worldScale_;
}
const mat4& Transform::localToWorldMatrix() const {
  updateWorld();
  return world_;
}
const mat4& Transform::worldToLocalMatrix() const {
  updateWorld();
  if (!inverseKept_) {
    worldInverse_ = glm::inverse(world_);
    inverseKept_ = true;
  }
  return worldInverse_;
}

void Transform::SetPosition(vec3 p) {
  settleOwed();
  if (GameObject* parent = owner_->parent_)
    localPosition_ = parent->transform_.InverseTransformPoint(p);
  else
    localPosition_ = p;
  markDirty();
}

void Transform::SetRotation(quat q) {
  settleOwed();
  if (GameObject* parent = owner_->parent_)
    localRotation_ = glm::normalize(glm::inverse(parent->transform_.rotation()) * q);
  else
    localRotation_ = glm::normalize(q);
  markDirty();
}

void Transform::SetPositionAndRotation(vec3 p, quat q) {
  SetRotation(q);
  SetPosition(p);
}

void Transform::Translate(vec3 delta, Space space) {
  SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(vec3 eulerDegrees, Space space) {
  settleOwed();
  quat r = EulerToQuat(eulerDegrees);
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * r);
  else
    SetRotation(r * rotation());
}

void Transform::LookAt(vec3 target, vec3 worldUp) {
  vec3 d = target - position();
  if (glm::length(d) < 1e-6f) return;
  SetRotation(LookRotation(d, worldUp));
}

Transform* Transform::parent() const { return owner_->parent_ ? &owner_->parent_->transform_ : nullptr; }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject* np = newParent ? newParent->owner_ : nullptr;
  if (np == owner_->parent_) return;
  if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
  // A tree being destroyed keeps its objects to the end: one moved out from its callbacks would live on
  // with its destroy hooks run, one moved in would be freed without them.
  if (owner_->destroying_ || (np && np->destroying_)) return;
  settleOwed();
  vec3 pos = position();
  quat rot = rotation();
  vec3 scale = lossyScale();
  Scene* scene = owner_->scene();
  // The watches below go with it: off the old ancestors' counts, onto the new ones'.
  const int watches = watchedBelow_;
  if (watches && owner_->parent_) owner_->parent_->transform_.countWatchesAbove(-watches);
  if (watches && np) np->transform_.settleOwedAbove();
  std::unique_ptr<GameObject> self = owner_->detachFromOwner();
  GameObject* raw = self.release();
  raw->parent_ = np;
  if (np)
    np->children_.emplace_back(raw);
  else
    scene->roots_.emplace_back(raw);
  raw->scene_ = np ? nullptr : scene;
  if (watches && np) np->transform_.countWatchesAbove(watches);
  if (worldPositionStays) {
    if (np) {
      const Transform& pt = np->transform_;
      localPosition_ = pt.InverseTransformPoint(pos);
      localRotation_ = glm::normalize(glm::inverse(pt.rotation()) * rot);
      vec3 ps = pt.lossyScale();
      localScale_ = vec3(ps.x != 0 ? scale.x / ps.x : 0, ps.y != 0 ? scale.y / ps.y : 0, ps.z != 0 ? scale.z / ps.z : 0);
    } else {
      localPosition_ = pos;
      localRotation_ = rot;
      localScale_ = scale;
    }
  }
  markDirty();
  owner_->propagateActive(np ? np->activeInHierarchy_ : true);
}

int Transform::childCount() const { return static_cast<int>(owner_->children_.size()); }

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return &owner_->children_[static_cast<size_t>(index)]->transform_;
}

static std::vector<std::unique_ptr<GameObject>>& siblingsOf(GameObject* g) {
  if (g->parent()) return const_cast<std::vector<std::unique_ptr<GameObject>>&>(g->parent()->children());
  return const_cast<std::vector<std::unique_ptr<GameObject>>&>(g->scene()->roots());
}

int Transform::GetSiblingIndex() const {
  auto& sib = siblingsOf(owner_);
  for (size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == owner_) return static_cast<int>(i);
  return -1;
}

void Transform::SetSiblingIndex(int index) {
  auto& sib = siblingsOf(owner_);
  int from = GetSiblingIndex();
  int to = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
  if (from < 0 || from == to) return;
  auto self = std::move(sib[static_cast<size_t>(from)]);
  sib.erase(sib.begin() + from);
  sib.insert(sib.begin() + to, std::move(self));
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (auto& ch : cur->owner_->children_)
      if (ch->name() == part) {
        next = &ch->transform_;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

Transform* Transform::root() const {
  const GameObject* g = owner_;
  while (g->parent_) g = g->parent_;
  return const_cast<Transform*>(&g->transform_);
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const GameObject* g = owner_; g; g = g->parent_)
    if (&g->transform_ == other) return true;
  return false;
}

}  // namespace engine
