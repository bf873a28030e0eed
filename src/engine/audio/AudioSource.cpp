/*
 * Connects an object's clip, volume and switches to one mixer channel, which is opened the first
 * time something plays. Play keeps its voice id so that later calls can reach the clip, while
 * one-shots are reached only through the channel. Setters store their value and pass it on only if
 * the mixer is already held; a channel opened later takes up the stored gain. The mixer is held
 * weakly, so each call locks it first and does without it when it is gone.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

namespace engine {

namespace {
// Traces stay byte-stable across float noise.
double Rounded(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }
}  // namespace

AudioSource::~AudioSource() {
  if (auto m = mixer_.lock()) m->CloseChannel(channel_);
}

std::shared_ptr<Mixer> AudioSource::mixer() {
  if (auto m = mixer_.lock()) return m;
  AudioSystem* system = Engine::Exists() ? Engine::Get().GetSystem<AudioSystem>() : nullptr;
  if (!system) return nullptr;
  auto m = system->sharedMixer().lock();
  mixer_ = m;
  channel_ = m->OpenChannel();
  // A new channel starts at gain 1, so a volume or mute set before the first play has to be
  // applied here.
  m->SetChannelGain(channel_, heardVolume(1.0f));
  // Each mixer counts ids from 1, so an id kept from an earlier mixer could name a different voice
  // in this one.
  voice_ = 0;
  return m;
}

void AudioSource::SetClip(ClipPtr clip) {
  if (auto m = mixer_.lock()) m->Stop(voice_);
  voice_ = 0;
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (auto m = mixer_.lock()) m->SetChannelGain(channel_, heardVolume(1.0f));
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  if (auto m = mixer_.lock()) m->SetChannelGain(channel_, heardVolume(1.0f));
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (auto m = mixer_.lock()) m->SetLoop(voice_, loop);
}

bool AudioSource::canPlay(const char* what) const {
  if (isActiveAndEnabled()) return true;
  Log::Warn("{}: {} on an audio source that is not active", name(), what);
  return false;
}

void AudioSource::Play() {
  if (!clip_ || !canPlay("Play")) return;
  // Traced before the mixer is looked up, so a play is recorded even when no audio system is
  // installed.
  Trace::Emit("music", {{"name", clip_->name}, {"volume", Rounded(heardVolume(1.0f))}, {"loop", loop_}});
  auto m = mixer();
  if (!m) return;
  m->Stop(voice_);
  paused_ = false;
  // Without this a Play after Pause would start a voice that the channel holds still. One-shots
  // held by the pause go on too.
  m->SetChannelPaused(channel_, false);
  voice_ = m->Play(channel_, clip_, 1.0f, loop_);
}

void AudioSource::PlayOneShot(ClipPtr clip, float volumeScale) {
  if (!clip || !canPlay("PlayOneShot")) return;
  Trace::Emit("sound", {{"name", clip->name}, {"volume", Rounded(heardVolume(volumeScale))}});
  // Only the scale is fixed in the voice. The mixer multiplies in the channel's gain, so later
  // volume and mute changes reach one-shots already sounding.
  if (auto m = mixer()) m->Play(channel_, std::move(clip), volumeScale, false);
}

void AudioSource::Stop() {
  auto m = mixer_.lock();
  const bool clipPlaying = m && m->IsActive(voice_);
  // The channel's count includes the clip's own voice: 3 active voices with the clip playing are 2
  // one-shots.
  const int oneShots = m ? m->ActiveVoices(channel_) - (clipPlaying ? 1 : 0) : 0;
  Trace::Emit("stop", {{"name", clipPlaying ? nlohmann::ordered_json(clip_->name) : nlohmann::ordered_json()},
                       {"oneShots", oneShots}});
  if (!m) return;
  m->StopChannel(channel_);
  voice_ = 0;
  paused_ = false;
  m->SetChannelPaused(channel_, false);
}

void AudioSource::Pause() {
  paused_ = true;
  if (auto m = mixer_.lock()) m->SetChannelPaused(channel_, true);
}

void AudioSource::UnPause() {
  paused_ = false;
  if (auto m = mixer_.lock()) m->SetChannelPaused(channel_, false);
}

bool AudioSource::isPlaying() const {
  auto m = mixer_.lock();
  return m && !paused_ && m->ActiveVoices(channel_) > 0;
}

float AudioSource::time() const {
  auto m = mixer_.lock();
  return m ? static_cast<float>(m->Position(voice_)) : 0.0f;
}

void AudioSource::ReadFields(FieldReader& fields) {
  std::string clipName;
  if (fields.Read("clip", clipName)) {
    clip_ = SoundLibrary::Get().Get(clipName);
    if (!clip_) fields.Error("clip", "no sound named \"" + clipName + "\"");
  }
  float volume = volume_;
  if (fields.Read("volume", volume)) {
    // Written so that NaN fails too. A refused volume leaves volume_ as it was.
    if (volume >= 0.0f && volume <= 1.0f) volume_ = volume;
    else fields.Error("volume", "expected a volume from 0 to 1");
  }
  fields.Read("loop", loop_);
  fields.Read("mute", mute_);
  fields.Read("playOnAwake", playOnAwake_);
}

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

// A disabled source falls silent, as it would on a phone; it is not a stop the game asked for.
void AudioSource::OnDisable() {
  if (auto m = mixer_.lock()) m->StopChannel(channel_);
  voice_ = 0;
  paused_ = false;
}

}  // namespace engine
