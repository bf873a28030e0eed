#pragma once
// Runs the enabled animation players in the engine's animate phase (after tweens, before LateUpdate),
// headless too: game logic waits on animation events.
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class AnimationSystem;
class ClipPlayback;

// What the system runs: the Animator and the ClipPlayer. A full pose that no collider follows and that
// switches nothing on or off is owed rather than written (see Transform): most animated figures are
// read by nobody between two frames when nothing draws them, and their poses cost the most of a frame.
class AnimationPlayer : public Component, private OwedPose {
 public:
  ~AnimationPlayer() override;
  void OnEnable() override;
  void OnDisable() override;
  virtual void Tick(float dt) = 0;

 protected:
  // Gives an event to the handlers registered on this object (see AnimationEvents); true while this
  // player may go on firing (it was not destroyed, switched off or restarted by a handler).
  bool FireEvent(const std::string& event, uint64_t generation);
  // Moves `playback` on by dt, its events fired as above; false when a handler destroyed, switched off
  // or restarted this player (then `this` may be gone).
  bool AdvanceFiring(ClipPlayback& playback, float dt);
  // The full pose of `playback` at its head: written, or owed until something reads it.
  void Pose(const ClipPlayback& playback);
  // Writes the pose still owed, if any. Called before the playback that owes it starts, stops or goes.
  void SettlePose() { Settle(); }
  uint64_t generation_ = 0;  // grows whenever the player starts something new

 private:
  friend class AnimationSystem;
  void Settle() override;
  const ClipPlayback* owedPlayback_ = nullptr;
  double owedTime_ = 0.0;
  AnimationSystem* system_ = nullptr;
  size_t systemIndex_ = 0;
};

class AnimationSystem : public EngineSystem {
 public:
  AnimationSystem();
  ~AnimationSystem() override;
  static AnimationSystem* Current();
  void Animate(float dt) override;
  void Add(AnimationPlayer* p);
  void Remove(AnimationPlayer* p);

 private:
  std::vector<AnimationPlayer*> players_;  // holes (nullptr) until the end of Animate
  bool running_ = false;
  bool holes_ = false;
};

}  // namespace engine
