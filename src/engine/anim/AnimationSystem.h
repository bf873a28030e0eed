#pragma once
// Runs the enabled animation players in the engine's animate phase (after tweens, before LateUpdate),
// headless too: game logic waits on animation events.
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/Component.h"

namespace engine {

class AnimationSystem;
class ClipPlayback;

// What the system runs: the Animator and the ClipPlayer.
class AnimationPlayer : public Component {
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
  uint64_t generation_ = 0;  // grows whenever the player starts something new

 private:
  friend class AnimationSystem;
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
