/*
 * Plays a single named clip on its object. Play and Stop both raise generation_, so an event
 * handler calling either ends the Tick under way before it poses.
 */
#include "engine/anim/ClipPlayer.h"

#include "engine/anim/AnimationLibrary.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

namespace engine {

void ClipPlayer::Play() {
  auto clip = AnimationLibrary::Get().FindClip(clipName_);
  if (!clip) {
    Log::Error("clip player on \"{}\": no clip named \"{}\"", gameObject()->name(), clipName_);
    return;
  }
  SettlePose();
  ++generation_;
  bool loop = loop_.value_or(clip->loop);
  playback_.Start(std::move(clip), transform(), 1.0f, loop);
}

ClipPlayer::~ClipPlayer() { SettlePose(); }

void ClipPlayer::Stop() {
  SettlePose();
  ++generation_;
  playback_.Stop();
}

void ClipPlayer::Awake() {
  if (playOnAwake_) Play();
}

void ClipPlayer::ReadFields(FieldReader& fields) {
  if (fields.Read("clip", clipName_) && !AnimationLibrary::Get().FindClip(clipName_))
    fields.Error("clip", "no animation clip named \"" + clipName_ + "\"");
  fields.Read("playOnAwake", playOnAwake_);
  // Read into a local so that loop_ stays empty when the field is absent, and Play falls back to
  // the clip's own flag.
  bool loop = false;
  if (fields.Read("loop", loop)) loop_ = loop;
}

void ClipPlayer::Tick(float dt) {
  // Checked before advancing, so the tick that reaches the end still poses the last frame.
  if (!playback_.active() || playback_.finished()) return;
  if (AdvanceFiring(playback_, dt * speed_)) Pose(playback_);
}

}  // namespace engine
