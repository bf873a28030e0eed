/*
 * Keeps channels and voices in two lists under one mutex and sums the voices into each buffer
 * asked for. Ids come from one counter and are looked up on each call, so the id of a voice that
 * has gone is simply not found. Stopping only marks a voice; the next mix fades it out and drops
 * it from the list. A voice's loudness is its own gain times its channel's gain times the master
 * volume, worked out afresh for each buffer.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int kRampFrames = 256;  // about 6 ms
constexpr float kKnee = 0.75f;    // below it the output is untouched

// Above the knee tanh squeezes the excess into the remaining 0.25, joining the straight part
// without a corner. An input of 1.0 gives 0.75 + 0.25 * tanh(1), about 0.94, and no finite input
// goes past 1.
float SoftClip(float x) {
  const float a = std::fabs(x);
  if (a <= kKnee) return x;
  return std::copysign(kKnee + (1.0f - kKnee) * std::tanh((a - kKnee) / (1.0f - kKnee)), x);
}

// The return type follows the constness of the list, so one body serves both kinds of lookup. The
// pointer is good only until the list changes, so use it under the lock.
template <class Items>
auto findById(Items& items, Mixer::Id id) -> decltype(&*items.begin()) {
  for (auto& item : items)
    if (item.id == id) return &item;
  return nullptr;
}

}  // namespace

Mixer::Channel* Mixer::channel(Id id) { return findById(channels_, id); }
const Mixer::Channel* Mixer::channel(Id id) const { return findById(channels_, id); }
// A stopped voice still fades out, but to everyone outside the mixer it is gone.
Mixer::Voice* Mixer::voice(Id id) {
  Voice* v = findById(voices_, id);
  return v && !v->stopping ? v : nullptr;
}
const Mixer::Voice* Mixer::voice(Id id) const {
  const Voice* v = findById(voices_, id);
  return v && !v->stopping ? v : nullptr;
}

Mixer::Id Mixer::OpenChannel() {
  std::lock_guard lock(mutex_);
  channels_.push_back(Channel{nextId_});
  return nextId_++;
}

void Mixer::CloseChannel(Id id) {
  std::lock_guard lock(mutex_);
  // Marked before the channel goes: mixVoice lets a voice without a channel fade only if it is
  // stopping.
  for (auto& v : voices_)
    if (v.channel == id) v.stopping = true;
  std::erase_if(channels_, [id](const Channel& c) { return c.id == id; });
}

void Mixer::SetChannelGain(Id id, float gain) {
  std::lock_guard lock(mutex_);
  if (Channel* c = channel(id)) c->gain = gain;
}

void Mixer::SetChannelPaused(Id id, bool paused) {
  std::lock_guard lock(mutex_);
  if (Channel* c = channel(id)) c->paused = paused;
}

void Mixer::StopChannel(Id id) {
  std::lock_guard lock(mutex_);
  for (auto& v : voices_)
    if (v.channel == id) v.stopping = true;
}

int Mixer::ActiveVoices(Id id) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                        [id](const Voice& v) { return v.channel == id && !v.stopping; }));
}

Mixer::Id Mixer::Play(Id channelId, ClipPtr clip, float gain, bool loop) {
  // A clip not made yet is made here, before the lock, so the device thread never waits for a synthesis.
  const std::vector<int16_t>* samples = clip ? &clip->samples() : nullptr;
  std::lock_guard lock(mutex_);
  const Channel* c = channel(channelId);
  // An empty clip must be refused because mixVoice reads a sample before it tests for the end. The
  // 0 returned matches no voice, so callers may pass it back in.
  if (!c || !samples || samples->empty()) return 0;
  // Moving the shared pointer leaves the clip where it is, so `samples` stays valid, and the
  // voice's hold on the clip keeps it so.
  Voice v{nextId_, channelId, std::move(clip), samples};
  v.gain = gain;
  v.applied = gain * c->gain * master_;  // synthesised clips start from silence: no ramp needed
  v.loop = loop;
  voices_.push_back(std::move(v));
  return nextId_++;
}

void Mixer::Stop(Id id) {
  std::lock_guard lock(mutex_);
  if (Voice* v = voice(id)) v->stopping = true;
}

void Mixer::SetLoop(Id id, bool loop) {
  std::lock_guard lock(mutex_);
  if (Voice* v = voice(id)) v->loop = loop;
}

bool Mixer::IsActive(Id id) const {
  std::lock_guard lock(mutex_);
  return voice(id) != nullptr;
}

double Mixer::Position(Id id) const {
  std::lock_guard lock(mutex_);
  const Voice* v = voice(id);
  return v ? static_cast<double>(v->position) / kAudioSampleRate : 0.0;
}

void Mixer::SetMasterVolume(float volume) {
  std::lock_guard lock(mutex_);
  master_ = std::max(0.0f, volume);
}

float Mixer::masterVolume() const {
  std::lock_guard lock(mutex_);
  return master_;
}

void Mixer::Mix(float* stereo, int frames) {
  std::lock_guard lock(mutex_);
  mixLocked(stereo, frames);
}

void Mixer::MixS16(int16_t* stereo, int frames) {
  std::lock_guard lock(mutex_);
  // Kept between calls, so buffers of a steady size need no new allocation.
  scratch_.resize(static_cast<size_t>(frames) * 2);
  mixLocked(scratch_.data(), frames);
  for (size_t i = 0; i < scratch_.size(); ++i)
    stereo[i] = static_cast<int16_t>(std::lround(std::clamp(scratch_[i], -1.0f, 1.0f) * 32767.0f));
}

void Mixer::Advance(int frames) {
  std::lock_guard lock(mutex_);
  // The predicate does the work: mixVoice moves the voice on, and its false drops the voice.
  std::erase_if(voices_, [&](Voice& v) { return !mixVoice(v, channel(v.channel), nullptr, frames); });
}

void Mixer::mixLocked(float* stereo, int frames) {
  std::fill(stereo, stereo + static_cast<size_t>(frames) * 2, 0.0f);
  std::erase_if(voices_, [&](Voice& v) { return !mixVoice(v, channel(v.channel), stereo, frames); });
  // Clipping comes after the sum, since voices that are each in range can add up to more than 1.
  for (int i = 0; i < frames * 2; ++i) stereo[i] = SoftClip(stereo[i]);
}

bool Mixer::mixVoice(Voice& v, const Channel* c, float* stereo, int frames) {
  if (!c && !v.stopping) return false;
  // A pause holds the position of running voices, but one already stopping still fades and goes.
  if (c && c->paused && !v.stopping) return true;
  // The channel is read only for a voice that is not stopping, and the first test has shown that
  // such a voice has one.
  const float target = v.stopping ? 0.0f : v.gain * c->gain * master_;
  // In a buffer shorter than the ramp the whole change fits into that buffer, so the target is
  // reached by its end either way.
  const int ramp = std::min(frames, kRampFrames);
  const std::vector<int16_t>& samples = *v.samples;
  if (!stereo) {
    v.applied = target;
    // With 1000 samples, position 900 and 300 frames, this is 1200: a loop goes on from 200, and a
    // single play has ended.
    const size_t reached = v.position + static_cast<size_t>(frames);
    if (reached < samples.size()) v.position = reached;
    else if (v.loop) v.position = reached % samples.size();
    else return false;
    return !v.stopping;
  }
  bool ended = false;
  int i = 0;
  for (; i < frames && !ended; ++i) {
    // Counting from i + 1 makes the last ramp frame land on the target: from 0 to 1 over 256
    // frames, the first gets 1/256 and the last 256/256.
    const float g = i < ramp ? v.applied + (target - v.applied) * static_cast<float>(i + 1) / ramp : target;
    const float s = static_cast<float>(samples[v.position]) * (g * kAudioSampleUnit);
    stereo[2 * i] += s;
    stereo[2 * i + 1] += s;
    if (++v.position == samples.size()) {
      if (v.loop) v.position = 0;
      else ended = true;
    }
  }
  v.applied = target;
  // A stopping voice has reached gain 0 by the end of this buffer, so one buffer is all it needs.
  return !ended && !v.stopping;
}

}  // namespace engine
