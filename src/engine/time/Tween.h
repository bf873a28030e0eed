#pragma once
// Tweens: a value driven from where it is to a target over a time, with an ease, loops and a
// completion callback. A tween belongs to a target object; killing the target's tweens or destroying
// the target ends them (a destroyed target ends them quietly, without the callback). A callback may
// add, kill or complete tweens, or load a scene: the pass in progress frees nothing until it is over.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/time/Ease.h"

namespace engine {

class Object;
class Transform;

enum class LoopType { Restart, Yoyo };

class Tween {
 public:
  Tween& SetEase(Ease e) { ease_ = e; return *this; }
  // loops: how many times the tween plays (-1: for ever). Yoyo plays every other loop backwards.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart) { loops_ = loops; loopType_ = type; return *this; }
  Tween& SetDelay(float seconds) { delay_ = seconds; return *this; }
  Tween& SetUpdate(bool unscaledTime) { unscaled_ = unscaledTime; return *this; }
  Tween& OnComplete(std::function<void()> f) { onComplete_ = std::move(f); return *this; }
  uint64_t id() const { return id_; }

 private:
  friend class TweenSystem;
  uint64_t id_ = 0;
  const Object* target_ = nullptr;
  std::weak_ptr<char> token_;
  std::function<void()> capture_;       // reads the start value when the tween begins
  std::function<void(float)> apply_;    // writes the value at eased progress
  std::function<void()> onComplete_;
  float duration_ = 0.0f, delay_ = 0.0f, elapsed_ = 0.0f;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_ = Ease::OutQuad;
  bool unscaled_ = false, started_ = false, dead_ = false;
};

class TweenSystem {
 public:
  Tween& Add(const Object* target, float duration, std::function<void()> capture, std::function<void(float)> apply);
  void Update(float dt, float unscaledDt);
  // Ends every tween of `target`; with complete, each jumps to its end and calls its callback.
  int Kill(const Object* target, bool complete = false);
  void KillById(uint64_t id);
  bool IsActive(uint64_t id) const;
  void KillAll();
  void KillDead();
  size_t count() const;

 private:
  void finish(Tween& t, bool callback);
  void prune();
  std::vector<std::unique_ptr<Tween>> tweens_;
  bool updating_ = false;
  uint64_t nextId_ = 1;
};

// Tweens of the common kinds; each captures the start value when it begins (after its delay).
namespace Tweens {
Tween& Move(Transform& t, vec3 to, float duration);
Tween& MoveLocal(Transform& t, vec3 to, float duration);
Tween& MoveLocalY(Transform& t, float to, float duration);
Tween& Rotate(Transform& t, vec3 eulerTo, float duration);        // shortest way
Tween& RotateLocal(Transform& t, vec3 eulerTo, float duration);   // shortest way
Tween& Scale(Transform& t, vec3 to, float duration);
Tween& Float(const Object* target, std::function<float()> get, std::function<void(float)> set, float to, float duration);
Tween& Vector2(const Object* target, std::function<vec2()> get, std::function<void(vec2)> set, vec2 to, float duration);
Tween& Vector3(const Object* target, std::function<vec3()> get, std::function<void(vec3)> set, vec3 to, float duration);
Tween& Vector4(const Object* target, std::function<vec4()> get, std::function<void(vec4)> set, vec4 to, float duration);
// A callback after a delay, owned by `target`.
Tween& DelayedCall(const Object* target, float delay, std::function<void()> f);
int Kill(const Object* target, bool complete = false);
int Kill(const Transform& t, bool complete = false);
}  // namespace Tweens

}  // namespace engine
