#pragma once
// Position, rotation and scale of an object, local to its parent, with the world pose cached and
// recomputed when the object or an ancestor moves.
//
// A pose may be owed: an animation that is not watched every frame leaves its pose unwritten and
// marks the transforms it drives. Any read of such a transform (local or world), of a descendant's
// world pose, and any write to it first has the owner write the pose it owes, so every reader sees
// exactly what an animation writing every frame would have left there.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

enum class Space { Self, World };

// Whoever owes a pose to transforms (see Transform::Owe). Settle writes it and forgets every mark.
class OwedPose {
 public:
  virtual void Settle() = 0;

 protected:
  ~OwedPose() = default;
};

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return owner_; }
  const std::shared_ptr<char>& lifeToken() const;

  vec3 localPosition() const {
    settleOwed();
    return localPosition_;
  }
  quat localRotation() const {
    settleOwed();
    return localRotation_;
  }
  vec3 localScale() const {
    settleOwed();
    return localScale_;
  }
  vec3 localEulerAngles() const { return QuatToEuler(localRotation()); }
  void SetLocalPosition(vec3 p);
  void SetLocalRotation(quat q);
  void SetLocalScale(vec3 s);
  void SetLocalEulerAngles(vec3 degrees) { SetLocalRotation(EulerToQuat(degrees)); }

  vec3 position() const;
  quat rotation() const;
  vec3 eulerAngles() const { return QuatToEuler(rotation()); }
  vec3 lossyScale() const;
  void SetPosition(vec3 p);
  void SetRotation(quat q);
  void SetEulerAngles(vec3 degrees) { SetRotation(EulerToQuat(degrees)); }
  void SetPositionAndRotation(vec3 p, quat q);

  vec3 forward() const { return rotation() * vec3(0, 0, 1); }
  vec3 right() const { return rotation() * vec3(1, 0, 0); }
  vec3 up() const { return rotation() * vec3(0, 1, 0); }

  const mat4& localToWorldMatrix() const;
  const mat4& worldToLocalMatrix() const;
  vec3 TransformPoint(vec3 p) const { return vec3(localToWorldMatrix() * vec4(p, 1)); }
  vec3 InverseTransformPoint(vec3 p) const { return vec3(worldToLocalMatrix() * vec4(p, 1)); }
  vec3 TransformDirection(vec3 d) const { return rotation() * d; }
  vec3 InverseTransformDirection(vec3 d) const { return glm::inverse(rotation()) * d; }

  void Translate(vec3 delta, Space space = Space::Self);
  void Rotate(vec3 eulerDegrees, Space space = Space::Self);
  void LookAt(vec3 target, vec3 worldUp = vec3(0, 1, 0));
  void LookAt(const Transform& target, vec3 worldUp = vec3(0, 1, 0)) { LookAt(target.position(), worldUp); }

  Transform* parent() const;
  // Re-parents (nullptr: to the scene root). With worldPositionStays the world pose is kept. Does
  // nothing while this object or the new parent is being destroyed.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  // A descendant by a path of child names ("Body/Arm_L"); nullptr when absent.
  Transform* Find(std::string_view path) const;
  Transform* root() const;
  bool IsChildOf(const Transform* other) const;  // true for itself too

  // Grows with every change to any object's pose or layer: a mirror of the scene (physics) that saw
  // the same count has nothing to update.
  static uint64_t sceneEdits() { return sceneEdits_; }

  // Grows when this transform or an ancestor changes after the count was last read; lets systems
  // notice moved objects. Reading it brings the world pose up to date, so the next change counts.
  uint64_t changeCount() const {
    updateWorld();
    return changeCount_;
  }

  // A mirror of the scene (physics) watches the transforms it copies. A watched transform goes on the
  // moved list when it or an ancestor starts moving (or its object changes layer) after it was last
  // taken, once however often it moves; a destroyed one leaves the list. Watches are counted.
  // A watch begins on an up-to-date pose: what is owed here or above is written first.
  void Watch() {
    settleOwedAbove();
    ++watchers_;
    countWatchesAbove(1);
    noteMoved();
  }
  void Unwatch() {
    --watchers_;
    countWatchesAbove(-1);
  }
  // Hands over the moved list (no destroyed transform in it) and starts a new one; each taken
  // transform's pose is brought up to date, so its next move puts it on the list again.
  static void TakeMoved(std::vector<Transform*>& out);
  // Whether this transform or one below it is watched.
  bool watchedInSubtree() const { return watchedBelow_ > 0; }

  // `source` owes this transform a pose: reads and writes of it, and world reads below it, settle
  // `source` first. A pose owed by another source is settled before the mark changes hands.
  void Owe(OwedPose& source);
  // Drops the mark of `source` (it is writing, or no longer owes, the pose).
  void Forget(const OwedPose& source) {
    if (owed_ == &source) owed_ = nullptr;
  }
  OwedPose* owedBy() const { return owed_; }

 private:
  friend class GameObject;
  void markDirty();
  void markStale();
  void updateWorld() const;
  void noteMoved();
  void settleOwed() const {
    if (owed_) [[unlikely]]
      owed_->Settle();
  }

  GameObject* owner_;
  vec3 localPosition_{0.0f};
  quat localRotation_{1, 0, 0, 0};
  vec3 localScale_{1.0f};
  uint64_t changeCount_ = 0;
  static inline uint64_t sceneEdits_ = 0;
  static inline std::vector<Transform*> moved_;
  OwedPose* owed_ = nullptr;
  static constexpr size_t kNotListed = ~size_t(0);
  size_t movedIndex_ = kNotListed;
  int watchers_ = 0;
  int watchedBelow_ = 0;  // the watches of this transform and of all below it
  void countWatchesAbove(int change);  // on this transform and its ancestors
  void settleOwedAbove() const;        // what this transform and its ancestors are owed
  mutable bool dirty_ = true;
  // An ancestor (or this) may owe a pose: a world read looks up the parents before trusting the cache.
  // Like dirty_, it holds for every descendant of a marked transform.
  mutable bool stale_ = false;
  mutable mat4 world_{1.0f};
  // world_'s inverse, kept until world_ changes: objects parented under one that stays put (a pool, a
  // group) are placed through it every frame.
  mutable mat4 worldInverse_{1.0f};
  mutable bool inverseKept_ = false;
  mutable quat worldRotation_{1, 0, 0, 0};
  mutable vec3 worldScale_{1.0f};
};

}  // namespace engine
