#pragma once
// Plays the states of a controller by name. Play restarts a state; CrossFade blends into it. Events of
// the playing state go to the handlers registered on this object; a state change drops the old state's
// events that had not fired. The state goes back to the controller's default when the animator is
// switched off and on again (or its object deactivated and reactivated).
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ClipPlayback.h"

namespace engine {

class Animator : public AnimationPlayer {
 public:
  ~Animator() override;
  const std::string& controller() const { return controllerName_; }
  // Names a controller of the AnimationLibrary; its default state plays once the animator is enabled.
  void SetController(const std::string& name);

  void Play(const std::string& state);
  void CrossFade(const std::string& state, float seconds);
  const std::string& GetCurrentState() const { return stateName_; }
  bool IsPlaying(const std::string& state) const { return current_.active() && stateName_ == state; }
  // Seconds played in the current state over its clip's length (a loop counts past 1).
  float normalizedTime() const { return current_.normalizedTime(); }
  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }

  void SetBool(const std::string& name, bool value) { bools_[name] = value; }
  bool GetBool(const std::string& name) const;

  // A handler for an event of this animator's clips (same registry as RegisterAnimationEvent).
  void AddEventHandler(std::string event, std::function<void()> handler);

  void OnEnable() override;
  void OnDisable() override;
  void ReadFields(FieldReader& fields) override;
  void Tick(float dt) override;

 private:
  bool resolveController();

  std::string controllerName_;
  std::shared_ptr<const AnimatorController> controller_;
  std::string stateName_;
  ClipPlayback current_;
  ClipPlayback fading_;  // the state being blended out
  float fadeLength_ = 0.0f;
  float fadeElapsed_ = 0.0f;
  float speed_ = 1.0f;
  std::map<std::string, bool> bools_;
};

}  // namespace engine
