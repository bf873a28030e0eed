/*
 * Runs value animations over time. The Tweens functions build a capture step, which reads the
 * start value, and an apply step, which writes the blended one; TweenSystem stores them and Update
 * drives them each pass through delay, capture, looping and easing. Ending a tween only marks it
 * dead, and prune removes it later, so callbacks may add or kill tweens while a pass is walking
 * the list. A tween with a target ends without callbacks once that target's life token expires.
 */
#include "engine/time/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {

// The tween lives on the heap, so the returned reference survives growth of the list and can be
// used to chain settings, until the tween is pruned. A negative duration becomes 0.
Tween& TweenSystem::Add(const Object* target, float duration, std::function<void()> capture,
                        std::function<void(float)> apply) {
  auto t = std::make_unique<Tween>();
  t->id_ = nextId_++;
  t->target_ = target;
  if (target) t->token_ = target->lifeToken();
  t->duration_ = std::max(0.0f, duration);
  t->capture_ = std::move(capture);
  t->apply_ = std::move(apply);
  tweens_.push_back(std::move(t));
  return *tweens_.back();
}

// Jumps to the end state. A tween that has not started captures first, since apply needs the start
// value.
void TweenSystem::finish(Tween& t, bool callback) {
  if (t.dead_) return;
  if (t.target_ && t.token_.expired()) {
    t.dead_ = true;
    return;
  }
  if (!t.started_ && t.capture_) t.capture_();
  t.started_ = true;
  // An even number of yoyo loops finishes back where it began: 2 loops end at 0, 3 loops at 1.
  bool endsAtStart = t.loopType_ == LoopType::Yoyo && t.loops_ > 0 && t.loops_ % 2 == 0;
  if (t.apply_) t.apply_(endsAtStart ? 0.0f : 1.0f);
  t.dead_ = true;
  if (callback && t.onComplete_) {
    // The tween is already dead and the callback moved out, so killing this target again from
    // inside it cannot finish the tween twice.
    auto f = std::move(t.onComplete_);
    f();
  }
}

void TweenSystem::Update(float dt, float unscaledDt) {
  updating_ = true;
  // Tweens added by callbacks during this pass lie beyond n and get their first step in the next
  // one.
  size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    Tween& t = *tweens_[i];
    if (t.dead_) continue;
    if (t.target_ && t.token_.expired()) {
      t.dead_ = true;  // the target is gone: end quietly
      continue;
    }
    float step = t.unscaled_ ? unscaledDt : dt;
    if (t.delay_ > 0.0f) {
      t.delay_ -= step;
      if (t.delay_ > 0.0f) continue;
      // Time left over after the delay goes to the animation: a delay of 0.1 and a step of 0.25
      // leave 0.15.
      step = -t.delay_;
      t.delay_ = 0.0f;
    }
    // Captured only after the delay, so the tween starts from the value current at that moment.
    if (!t.started_) {
      t.started_ = true;
      if (t.capture_) t.capture_();
    }
    t.elapsed_ += step;
    // Must come before the divisions by duration below.
    if (t.duration_ <= 0.0f) {
      finish(t, true);
      continue;
    }
    double loopsDone = std::floor(t.elapsed_ / t.duration_);
    // A negative loop count repeats forever, and 0 counts as 1. With duration 0.5 and 3 loops, the
    // tween ends once elapsed reaches 1.5.
    if (t.loops_ >= 0 && loopsDone >= std::max(1, t.loops_)) {
      finish(t, true);
      continue;
    }
    float local = static_cast<float>(std::fmod(t.elapsed_, t.duration_) / t.duration_);
    // Odd loops run backwards: duration 1 and elapsed 1.25 give 0.25, turned into 0.75. Time is
    // mirrored before easing, so the way back retraces the same curve.
    if (t.loopType_ == LoopType::Yoyo && static_cast<int64_t>(loopsDone) % 2 == 1) local = 1.0f - local;
    if (t.apply_) t.apply_(Evaluate(t.ease_, local));
  }
  updating_ = false;
  prune();
}

// A null target matches the tweens that were added without one. Dead entries stay in the list
// until the next prune.
int TweenSystem::Kill(const Object* target, bool complete) {
  int killed = 0;
  size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    Tween& t = *tweens_[i];
    if (t.dead_ || t.target_ != target) continue;
    ++killed;
    if (complete)
      finish(t, true);
    else
      t.dead_ = true;
  }
  return killed;
}

void TweenSystem::KillById(uint64_t id) {
  for (auto& t : tweens_)
    if (t->id_ == id) t->dead_ = true;
}

// Unknown and already pruned ids both give false.
bool TweenSystem::IsActive(uint64_t id) const {
  for (auto& t : tweens_)
    if (t->id_ == id) return !t->dead_;
  return false;
}

void TweenSystem::KillAll() {
  for (auto& t : tweens_) t->dead_ = true;
  prune();
}

void TweenSystem::KillDead() { prune(); }

void TweenSystem::prune() {
  // Erasing now would shift the entries that Update is indexing.
  if (updating_) return;  // the pass prunes when it ends
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                               [](const std::unique_ptr<Tween>& t) { return t->dead_ || (t->target_ && t->token_.expired()); }),
                tweens_.end());
}

size_t TweenSystem::count() const {
  size_t c = 0;
  for (auto& t : tweens_) c += t->dead_ ? 0 : 1;
  return c;
}

namespace Tweens {

namespace {
TweenSystem& sys() { return Engine::Get().tweens(); }

template <class V>
Tween& valueTween(const Object* target, std::function<V()> get, std::function<void(V)> set, V to, float duration) {
  // Shared because capture and apply are separate functions: one writes the start value, the other
  // reads it. From 2 to 10, k = 0.25 gives 4, and an overshooting k = 1.1 gives 10.8.
  auto from = std::make_shared<V>();
  return sys().Add(
      target, duration, [from, get] { *from = get(); },
      [from, set, to](float k) { set(*from + (to - *from) * k); });
}
}  // namespace

Tween& Move(Transform& t, vec3 to, float d) {
  Transform* tr = &t;
  return valueTween<vec3>(t.gameObject(), [tr] { return tr->position(); }, [tr](vec3 v) { tr->SetPosition(v); }, to, d);
}
Tween& MoveLocal(Transform& t, vec3 to, float d) {
  Transform* tr = &t;
  return valueTween<vec3>(t.gameObject(), [tr] { return tr->localPosition(); }, [tr](vec3 v) { tr->SetLocalPosition(v); }, to, d);
}
Tween& MoveLocalY(Transform& t, float to, float d) {
  Transform* tr = &t;
  return valueTween<float>(
      t.gameObject(), [tr] { return tr->localPosition().y; },
      [tr](float y) {
        // Reads the position afresh each time, so x and z can be changed by other code while y is
        // animated.
        vec3 p = tr->localPosition();
        tr->SetLocalPosition(vec3(p.x, y, p.z));
      },
      to, d);
}

static Tween& rotateTween(Transform& t, vec3 eulerTo, float d, bool local) {
  Transform* tr = &t;
  auto from = std::make_shared<quat>();
  quat to = EulerToQuat(eulerTo);
  return sys().Add(
      t.gameObject(), d, [from, tr, local] { *from = local ? tr->localRotation() : tr->rotation(); },
      [from, tr, to, local](float k) {
        // A quaternion and its negative are the same rotation; a negative dot product means the
        // blend would take the long arc, so the end is negated.
        quat q = glm::slerp(*from, glm::dot(*from, to) < 0 ? -to : to, k);  // shortest way
        local ? tr->SetLocalRotation(q) : tr->SetRotation(q);
      });
}
Tween& Rotate(Transform& t, vec3 eulerTo, float d) { return rotateTween(t, eulerTo, d, false); }
Tween& RotateLocal(Transform& t, vec3 eulerTo, float d) { return rotateTween(t, eulerTo, d, true); }

Tween& Scale(Transform& t, vec3 to, float d) {
  Transform* tr = &t;
  return valueTween<vec3>(t.gameObject(), [tr] { return tr->localScale(); }, [tr](vec3 v) { tr->SetLocalScale(v); }, to, d);
}

Tween& Float(const Object* target, std::function<float()> get, std::function<void(float)> set, float to, float d) {
  return valueTween<float>(target, std::move(get), std::move(set), to, d);
}
Tween& Vector2(const Object* target, std::function<vec2()> get, std::function<void(vec2)> set, vec2 to, float d) {
  return valueTween<vec2>(target, std::move(get), std::move(set), to, d);
}
Tween& Vector3(const Object* target, std::function<vec3()> get, std::function<void(vec3)> set, vec3 to, float d) {
  return valueTween<vec3>(target, std::move(get), std::move(set), to, d);
}
Tween& Vector4(const Object* target, std::function<vec4()> get, std::function<void(vec4)> set, vec4 to, float d) {
  return valueTween<vec4>(target, std::move(get), std::move(set), to, d);
}

// An empty tween of zero length: Update counts down the delay, then finishes it, which runs f.
// Even with no delay, f waits for an Update pass, and it is dropped if the target goes first.
Tween& DelayedCall(const Object* target, float delay, std::function<void()> f) {
  return sys().Add(target, 0.0f, nullptr, nullptr).SetDelay(delay).OnComplete(std::move(f));
}

int Kill(const Object* target, bool complete) { return sys().Kill(target, complete); }
int Kill(const Transform& t, bool complete) { return sys().Kill(t.gameObject(), complete); }

}  // namespace Tweens

}  // namespace engine
