#include "engine/anim/ClipPlayback.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// A path that does not resolve is told once per clip and path, not every time the clip starts.
void warnUnresolved(const AnimationClip& clip, const std::string& path, const Transform& root) {
  static std::set<std::pair<std::string, std::string>> told;
  if (told.emplace(clip.name, path).second)
    Log::Warn("animation clip \"{}\": \"{}\" has no child at \"{}\"", clip.name, root.gameObject()->name(), path);
}
}  // namespace

void ClipPlayback::Start(std::shared_ptr<const AnimationClip> clip, Transform& root, float speed, bool loop) {
  clip_ = std::move(clip);
  speed_ = std::max(speed, 0.0f);
  loop_ = loop;
  time_ = 0.0;
  fresh_ = true;
  targets_.clear();
  rotations_.assign(clip_->tracks.size(), RotationMemo{});
  posesOnly_ = true;
  for (const Track& track : clip_->tracks) {
    if (!track.active.empty()) posesOnly_ = false;
    Transform* t = track.path.empty() ? &root : root.Find(track.path);
    if (!t) warnUnresolved(*clip_, track.path, root);
    targets_.emplace_back(t);
  }
}

void ClipPlayback::Stop() {
  clip_.reset();
  targets_.clear();
  rotations_.clear();
}

bool ClipPlayback::finished() const { return clip_ && !loop_ && time_ >= clip_->length; }

bool ClipPlayback::movesWatched() const {
  for (const Ref<Transform>& t : targets_)
    if (t && t->watchedInSubtree()) return true;
  return false;
}

void ClipPlayback::Owe(OwedPose& source) const {
  // What other sources owe these transforms came first. All of it is written before the first mark:
  // writing it may settle `source` itself.
  for (const Ref<Transform>& t : targets_)
    if (t && t->owedBy() && t->owedBy() != &source) t->owedBy()->Settle();
  for (const Ref<Transform>& t : targets_)
    if (t) t->Owe(source);
}

void ClipPlayback::Forget(const OwedPose& source) const {
  for (const Ref<Transform>& t : targets_)
    if (t) t->Forget(source);
}

float ClipPlayback::normalizedTime() const {
  if (!clip_) return 0.0f;
  if (clip_->length <= 0.0f) return 1.0f;
  return static_cast<float>(time_ / clip_->length);
}

void ClipPlayback::Advance(float dt, const std::function<bool(const std::string&)>& fire) {
  if (!clip_) return;
  std::shared_ptr<const AnimationClip> clip = clip_;  // alive even if `this` goes in a handler
  const double length = clip->length;
  const double from = time_;
  double to = time_ + static_cast<double>(dt) * speed_;
  const bool wraps = loop_ && length > 0.0;
  if (!wraps) to = std::min(to, length);
  const bool fromInclusive = fresh_;
  time_ = to;
  fresh_ = false;
  if (!fire || clip->events.empty()) return;
  auto due = [&](double t) { return (fromInclusive ? t >= from : t > from) && t <= to; };
  if (!wraps) {
    for (const AnimationEvent& e : clip->events)
      if (due(e.time) && !fire(e.name)) return;
    return;
  }
  // One pass over the events per loop the head went through (a long frame may cover several).
  const double firstLoop = std::floor(from / length);
  const double lastLoop = std::min(std::floor(to / length), firstLoop + 64.0);
  for (double k = firstLoop; k <= lastLoop; k += 1.0)
    for (const AnimationEvent& e : clip->events)
      if (due(k * length + e.time) && !fire(e.name)) return;
}

quat ClipPlayback::RotationMemo::Turn(vec3 d) {
  const vec3 r = d * Mathf::Deg2Rad;
  const vec3 axes[3] = {vec3(1, 0, 0), vec3(0, 1, 0), vec3(0, 0, 1)};
  for (int a = 0; a < 3; ++a)
    // Compared bit for bit: -0 and 0 make turns that differ in the sign of a zero.
    if (!valid || std::bit_cast<uint32_t>(d[a]) != std::bit_cast<uint32_t>(degrees[a])) about[a] = glm::angleAxis(r[a], axes[a]);
  return about[1] * about[0] * about[2];
}

namespace {
// Compared bit for bit, so that what a full-weight pose leaves is the sample itself, whatever was there.
template <class V>
bool sameBits(const V& a, const V& b) {
  return std::memcmp(&a, &b, sizeof(V)) == 0;
}
}  // namespace

void ClipPlayback::ApplyAt(double time, float weight) const {
  if (!clip_) return;
  const double length = clip_->length;
  float t = static_cast<float>(loop_ && length > 0.0 ? std::fmod(time, length) : std::min(time, length));
  const bool blend = weight < 1.0f;
  // Activity changes run callbacks that may stop this playback: they come last, after the poses.
  std::vector<std::pair<Ref<GameObject>, bool>> switches;
  for (size_t i = 0; i < clip_->tracks.size(); ++i) {
    Transform* target = targets_[i].get();
    if (!target) continue;
    const Track& track = clip_->tracks[i];
    const Interpolation mode = track.interpolation;
    if (!track.position.empty()) {
      vec3 v = track.position.Sample(t, mode);
      if (blend) v = glm::mix(target->localPosition(), v, weight);
      if (!sameBits(v, target->localPosition())) target->SetLocalPosition(v);
    }
    if (!track.rotation.empty()) {
      RotationMemo& memo = rotations_[i];
      vec3 degrees = track.rotation.Sample(t, mode);
      if (!memo.valid || degrees != memo.degrees) {
        memo.rotation = glm::normalize(memo.Turn(degrees));
        memo.degrees = degrees;
        memo.held = glm::normalize(memo.rotation);
        memo.valid = true;
      }
      quat current = target->localRotation();
      if (blend) {
        quat q = glm::normalize(glm::slerp(current, memo.rotation, weight));
        if (q != current) target->SetLocalRotation(q);
      } else if (!sameBits(memo.held, current)) {
        // A transform given the sample holds it normalised once more (which may differ from the
        // sample in the last bit): holding that, the pose is already in place.
        target->SetLocalRotation(memo.rotation);
      }
    }
    if (!track.scale.empty()) {
      vec3 v = track.scale.Sample(t, mode);
      if (blend) v = glm::mix(target->localScale(), v, weight);
      if (!sameBits(v, target->localScale())) target->SetLocalScale(v);
    }
    if (!track.active.empty()) {
      bool on = track.active.Sample(t, mode);
      if (on != target->gameObject()->activeSelf()) switches.emplace_back(target->gameObject(), on);
    }
  }
  for (auto& [object, on] : switches)
    if (object) object->SetActive(on);
}

}  // namespace engine
