/*
 * Runs a controller's states on two play heads, one for the current state and one for the state
 * fading out. State changes go through Play, which looks up controller, state and clip before it
 * touches anything, so a failed lookup leaves the current state running. Tick advances both heads,
 * then mixes their poses during a fade or hands the single pose to Pose.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationEvents.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

namespace engine {

// An owed pose points at current_, which is already gone when the base destructor runs, so it is
// written here.
Animator::~Animator() { SettlePose(); }

void Animator::SetController(const std::string& name) {
  SettlePose();
  controllerName_ = name;
  controller_.reset();
  current_.Stop();
  fading_.Stop();
  stateName_.clear();
  if (isActiveAndEnabled() && resolveController()) Play(controller_->defaultState);
}

bool Animator::resolveController() {
  if (controller_) return true;
  if (controllerName_.empty()) return false;
  controller_ = AnimationLibrary::Get().FindController(controllerName_);
  if (!controller_) Log::Error("animator on \"{}\": no controller named \"{}\"", gameObject()->name(), controllerName_);
  return controller_ != nullptr;
}

void Animator::Play(const std::string& state) {
  if (!resolveController()) return;
  const AnimatorState* s = controller_->Find(state);
  if (!s) {
    Log::Error("animator on \"{}\": controller \"{}\" has no state \"{}\"", gameObject()->name(), controllerName_, state);
    return;
  }
  auto clip = AnimationLibrary::Get().FindClip(s->clip);
  if (!clip) {
    Log::Error("animator on \"{}\": state \"{}\" plays \"{}\", which is not loaded", gameObject()->name(), state, s->clip);
    return;
  }
  SettlePose();
  // Tells a Tick whose event handler led here that its playback was restarted, so it stops firing
  // and poses nothing.
  ++generation_;
  fading_.Stop();
  stateName_ = state;
  bool loop = s->loop.value_or(clip->loop);
  current_.Start(std::move(clip), transform(), s->speed, loop);
}

void Animator::CrossFade(const std::string& state, float seconds) {
  // Copied first, because Play restarts current_ in place.
  ClipPlayback was = current_;
  Play(state);
  if (seconds <= 0.0f || !was.active() || stateName_ != state) return;
  // The old state keeps moving while it fades, silently.
  fading_ = std::move(was);
  fadeLength_ = seconds;
  fadeElapsed_ = 0.0f;
}

bool Animator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

void Animator::AddEventHandler(std::string event, std::function<void()> handler) {
  AnimationEvents::Of(*gameObject()).Add(std::move(event), std::move(handler));
}

void Animator::OnEnable() {
  AnimationPlayer::OnEnable();
  if (!current_.active() && resolveController()) Play(controller_->defaultState);
}

void Animator::OnDisable() {
  // The base goes first: it writes the owed pose, which would be lost once current_ has stopped
  // and holds no clip.
  AnimationPlayer::OnDisable();
  ++generation_;
  current_.Stop();
  fading_.Stop();
  stateName_.clear();
}

// A name no controller bears would leave the object still and its events unraised: said where it is authored.
void Animator::ReadFields(FieldReader& fields) {
  if (fields.Read("controller", controllerName_) && !AnimationLibrary::Get().FindController(controllerName_))
    fields.Error("controller", "no animation controller named \"" + controllerName_ + "\"");
}

void Animator::Tick(float dt) {
  if (!current_.active()) return;
  float step = dt * speed_;
  uint64_t generation = generation_;
  if (fading_.active()) fading_.Advance(step, nullptr);
  // A handler restarted, switched off or destroyed it: the new state's pose comes with the next tick.
  if (!AdvanceFiring(current_, step)) return;
  if (fading_.active()) {
    // Only poses are applied from here on, and the fading one may run activity callbacks.
    std::weak_ptr<char> alive = lifeToken();
    fadeElapsed_ += step;
    // The fade runs on scaled time: 0.5 seconds at speed 2 with dt 0.1 gives weights 0.4, 0.8,
    // then 1 (1.2 clamped).
    float w = fadeLength_ > 0.0f ? std::min(fadeElapsed_ / fadeLength_, 1.0f) : 1.0f;
    // The old pose goes down at full weight first, since Apply mixes the new one with what the
    // transforms hold.
    fading_.Apply(1.0f);
    if (alive.expired() || generation != generation_) return;
    current_.Apply(w);
    if (w >= 1.0f && !alive.expired()) fading_.Stop();
  } else {
    Pose(current_);
  }
}

}  // namespace engine
