#include "engine/anim/AnimationSystem.h"

#include <algorithm>
#include <set>

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/ClipPlayback.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
AnimationSystem* g_current = nullptr;
}

AnimationPlayer::~AnimationPlayer() {
  if (system_) system_->Remove(this);
}

void AnimationPlayer::OnEnable() {
  if (AnimationSystem* s = AnimationSystem::Current(); s && !system_) s->Add(this);
}

void AnimationPlayer::OnDisable() {
  SettlePose();
  if (system_) system_->Remove(this);
}

void AnimationPlayer::Pose(const ClipPlayback& playback) {
  // Still owed from an earlier frame: nothing read, wrote or began watching those transforms (any of
  // that settles it), so the marks stand and only the head moved.
  if (owedPlayback_ == &playback) {
    owedTime_ = playback.time();
    return;
  }
  SettlePose();
  if (!playback.posesOnly() || playback.movesWatched()) {
    playback.Apply(1.0f);
    return;
  }
  playback.Owe(*this);
  owedPlayback_ = &playback;
  owedTime_ = playback.time();
}

void AnimationPlayer::Settle() {
  const ClipPlayback* playback = owedPlayback_;
  if (!playback) return;
  owedPlayback_ = nullptr;
  playback->Forget(*this);
  playback->ApplyAt(owedTime_, 1.0f);
}

bool AnimationPlayer::FireEvent(const std::string& event, uint64_t generation) {
  std::weak_ptr<char> alive = lifeToken();
  auto* registry = gameObject()->GetComponent<AnimationEvents>();
  if (!registry || !registry->Dispatch(event)) {
    // Told once per object and event: the clip names an event nobody listens to.
    static std::set<std::pair<std::string, std::string>> told;
    if (!alive.expired() && told.emplace(gameObject()->name(), event).second)
      Log::Warn("animation event \"{}\" on \"{}\" has no handler", event, gameObject()->name());
  }
  return !alive.expired() && generation_ == generation && isActiveAndEnabled();
}

bool AnimationPlayer::AdvanceFiring(ClipPlayback& playback, float dt) {
  struct Firing {
    AnimationPlayer* self;
    uint64_t generation;
    bool goOn;
  } firing{this, generation_, true};
  // One pointer captured: the handler fits in the call's own storage, no allocation per tick.
  playback.Advance(dt, [f = &firing](const std::string& event) { return f->goOn = f->self->FireEvent(event, f->generation); });
  return firing.goOn;
}

AnimationSystem::AnimationSystem() { g_current = this; }

AnimationSystem::~AnimationSystem() {
  for (AnimationPlayer* p : players_)
    if (p) p->system_ = nullptr;
  if (g_current == this) g_current = nullptr;
}

AnimationSystem* AnimationSystem::Current() { return g_current; }

void AnimationSystem::Add(AnimationPlayer* p) {
  p->system_ = this;
  p->systemIndex_ = players_.size();
  players_.push_back(p);
}

void AnimationSystem::Remove(AnimationPlayer* p) {
  players_[p->systemIndex_] = nullptr;
  p->system_ = nullptr;
  holes_ = true;
  if (!running_) {
    std::erase(players_, nullptr);
    for (size_t i = 0; i < players_.size(); ++i) players_[i]->systemIndex_ = i;
    holes_ = false;
  }
}

void AnimationSystem::Animate(float dt) {
  running_ = true;
  // Players added by event handlers start with the next frame.
  size_t n = players_.size();
  for (size_t i = 0; i < n; ++i)
    if (AnimationPlayer* p = players_[i]) p->Tick(dt);
  running_ = false;
  if (holes_) {
    std::erase(players_, nullptr);
    for (size_t i = 0; i < players_.size(); ++i) players_[i]->systemIndex_ = i;
    holes_ = false;
  }
}

}  // namespace engine
