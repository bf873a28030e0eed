#pragma once
// Plays clips on an object, as a music or an effect source: one clip by Play (looping or not) and any
// number of overlapping one-shots by PlayOneShot. Volume and mute scale everything the source plays;
// a source at volume 0 keeps running, so its music carries on where it was when the volume comes back.
// Every play and stop is traced with the volume it is heard at (rounded to 3 decimals).
// Template fields: {"type": "AudioSource", "clip": "music_run", "volume": 1, "loop": true,
//                   "playOnAwake": false, "mute": false}
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSource : public Component {
 public:
  ~AudioSource() override;

  const ClipPtr& clip() const { return clip_; }
  void SetClip(ClipPtr clip);  // stops the clip playing now
  float volume() const { return volume_; }
  void SetVolume(float volume);  // 0..1
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  // Plays the clip each time the source is enabled.
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

  // Starts the clip from its beginning; one-shots already playing go on.
  void Play();
  // Ends the clip and every one-shot.
  void Stop();
  void Pause();
  void UnPause();
  void PlayOneShot(ClipPtr clip, float volumeScale = 1.0f);

  // True while the clip or a one-shot is sounding (a paused source is not playing).
  bool isPlaying() const;
  // Seconds into the clip (0 when it is not playing).
  float time() const;

  void ReadFields(FieldReader& fields) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The mixer with this source's channel open, or nullptr when no audio system is installed.
  std::shared_ptr<Mixer> mixer();
  float heardVolume(float scale) const { return mute_ ? 0.0f : volume_ * scale; }
  bool canPlay(const char* what) const;

  ClipPtr clip_;
  float volume_ = 1.0f;
  bool mute_ = false;
  bool loop_ = false;
  bool playOnAwake_ = true;
  bool paused_ = false;
  std::weak_ptr<Mixer> mixer_;
  Mixer::Id channel_ = 0;
  Mixer::Id voice_ = 0;
};

}  // namespace engine
