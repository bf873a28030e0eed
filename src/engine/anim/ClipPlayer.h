#pragma once
// Plays one clip on its object (a chest lid, a bobbing pickup). Its events go to the handlers
// registered on the object, like an Animator's.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ClipPlayback.h"

namespace engine {

struct AnimationClip;

class ClipPlayer : public AnimationPlayer {
 public:
  ~ClipPlayer() override;
  const std::string& clipName() const { return clipName_; }
  void SetClip(const std::string& name) { clipName_ = name; }
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  // Unset: the clip's own loop flag.
  void SetLoop(std::optional<bool> loop) { loop_ = loop; }
  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }

  // Plays the clip from its start (again, if it was playing).
  void Play();
  void Stop();
  bool isPlaying() const { return playback_.active() && !playback_.finished(); }
  float normalizedTime() const { return playback_.normalizedTime(); }

  void Awake() override;
  void ReadFields(FieldReader& fields) override;
  void Tick(float dt) override;

 private:
  std::string clipName_;
  bool playOnAwake_ = false;
  std::optional<bool> loop_;
  float speed_ = 1.0f;
  ClipPlayback playback_;
};

}  // namespace engine
