#pragma once
// A play head on one clip, bound to the transforms the clip animates under a root object. Shared by
// the Animator and the ClipPlayer. A full-weight pose is a function of the head alone (what the
// transforms held before does not show through), so it may be written late, as an owed pose.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/scene/Object.h"

namespace engine {

class OwedPose;
class Transform;

class ClipPlayback {
 public:
  // Starts the clip from its beginning; the tracks are bound to `root` and its descendants by path.
  void Start(std::shared_ptr<const AnimationClip> clip, Transform& root, float speed, bool loop);
  void Stop();
  bool active() const { return clip_ != nullptr; }
  const AnimationClip* clip() const { return clip_.get(); }
  bool loop() const { return loop_; }
  // A one-shot that reached its end (looping clips never finish).
  bool finished() const;
  // Seconds played (loops included) over the clip's length.
  float normalizedTime() const;
  double time() const { return time_; }
  // The clip moves transforms only: it switches no object on or off, so writing its pose runs no callback.
  bool posesOnly() const { return posesOnly_; }
  // Whether a transform the clip moves, or one below it, is watched (a collider follows it).
  bool movesWatched() const;

  // Moves the head by dt * speed and calls `fire` for every event passed, in order; stops at once
  // when `fire` returns false (the player was restarted, switched off or destroyed: `this` may be gone).
  // The events of a looping clip fire once per loop; those of a one-shot once.
  void Advance(float dt, const std::function<bool(const std::string& event)>& fire);
  // Writes the pose at the head; a weight below 1 mixes it with what the transforms hold.
  void Apply(float weight = 1.0f) const { ApplyAt(time_, weight); }
  // Writes the pose at `time` seconds played.
  void ApplyAt(double time, float weight) const;
  // Marks every transform the clip moves as owed by `source`, or drops those marks.
  void Owe(OwedPose& source) const;
  void Forget(const OwedPose& source) const;

 private:
  std::shared_ptr<const AnimationClip> clip_;
  std::vector<Ref<Transform>> targets_;  // per track; null when the path does not resolve
  // Per track, the last rotation sampled: most heads hold a rotation for many frames, and turning
  // degrees into a quaternion is the dearest step of a pose.
  struct RotationMemo {
    vec3 degrees{0.0f};
    quat rotation{1, 0, 0, 0};  // the sample as a quaternion
    quat held{1, 0, 0, 0};      // what a transform holds once given `rotation`
    bool valid = false;
    // The turn about each axis that makes up `rotation`: most tracks swing about one axis only, so
    // the other two are kept rather than worked out again.
    quat about[3] = {quat(1, 0, 0, 0), quat(1, 0, 0, 0), quat(1, 0, 0, 0)};
    // Made with EulerToQuat's steps, so that the result is exactly EulerToQuat(degrees).
    quat Turn(vec3 degrees);
  };
  mutable std::vector<RotationMemo> rotations_;
  float speed_ = 1.0f;
  bool loop_ = false;
  double time_ = 0.0;
  bool fresh_ = true;  // nothing advanced yet: events at time 0 are still due
  bool posesOnly_ = true;
};

}  // namespace engine
