#pragma once
// Position, rotation and scale of an object, local to its parent, with the world pose cached and
// recomputed when the object or an ancestor moves.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return owner_; }
  const std::shared_ptr<char>& lifeToken() const;

  vec3 localPosition() const { return localPosition_; }
  quat localRotation() const { return localRotation_; }
  vec3 localScale() const { return localScale_; }
  vec3 localEulerAngles() const { return QuatToEuler(localRotation_); }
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
  mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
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
  void Watch() { ++watchers_; noteMoved(); }
  void Unwatch() { --watchers_; }
  // Hands over the moved list (no destroyed transform in it) and starts a new one; each taken
  // transform's pose is brought up to date, so its next move puts it on the list again.
  static void TakeMoved(std::vector<Transform*>& out);

 private:
  friend class GameObject;
  void markDirty();
  void updateWorld() const;
  void noteMoved();

  GameObject* owner_;
  vec3 localPosition_{0.0f};
  quat localRotation_{1, 0, 0, 0};
  vec3 localScale_{1.0f};
  uint64_t changeCount_ = 0;
  static inline uint64_t sceneEdits_ = 0;
  static inline std::vector<Transform*> moved_;
  static constexpr size_t kNotListed = ~size_t(0);
  size_t movedIndex_ = kNotListed;
  int watchers_ = 0;
  mutable bool dirty_ = true;
  mutable mat4 world_{1.0f};
  mutable quat worldRotation_{1, 0, 0, 0};
  mutable vec3 worldScale_{1.0f};
};

}  // namespace engine
