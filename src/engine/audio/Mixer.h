#pragma once
// The mixer: sums every playing voice into a stereo buffer, soft-clips it and hands it to the device.
// The device may pull from its own thread, so every call takes the mixer's lock.
// A voice plays one clip; a channel groups the voices of one audio source under one gain and one
// pause switch. Gain changes and stops ramp over a few milliseconds so they do not click.
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class Mixer {
 public:
  using Id = uint64_t;  // 0 is no channel or voice

  Id OpenChannel();
  void CloseChannel(Id channel);  // stops its voices
  void SetChannelGain(Id channel, float gain);
  void SetChannelPaused(Id channel, bool paused);
  void StopChannel(Id channel);
  // Voices of the channel that have neither ended nor been stopped.
  int ActiveVoices(Id channel) const;

  Id Play(Id channel, ClipPtr clip, float gain, bool loop);
  void Stop(Id voice);
  void SetLoop(Id voice, bool loop);
  bool IsActive(Id voice) const;
  double Position(Id voice) const;  // seconds into the clip; 0 once the voice is gone

  void SetMasterVolume(float volume);
  float masterVolume() const;

  // The next `frames` frames as interleaved left/right floats in -1..1.
  void Mix(float* stereo, int frames);
  // The same as the device's signed 16-bit samples.
  void MixS16(int16_t* stereo, int frames);
  // Moves every voice on by `frames` exactly as Mix would, without making samples: for a device that
  // plays nothing, so voices still end, loop and fade at the same time.
  void Advance(int frames);

 private:
  struct Channel {
    Id id;
    float gain = 1.0f;
    bool paused = false;
  };
  struct Voice {
    Id id;
    Id channel;
    ClipPtr clip;
    const std::vector<int16_t>* samples;  // the clip's, made before the voice starts
    size_t position = 0;
    float gain = 1.0f;
    float applied = 0.0f;  // the gain the last buffer ended on, master included
    bool loop = false;
    bool stopping = false;
  };

  void mixLocked(float* stereo, int frames);
  // Adds the voice into the buffer (none: only moves it on); false once it has ended.
  bool mixVoice(Voice& v, const Channel* channel, float* stereo, int frames);
  Channel* channel(Id id);
  const Channel* channel(Id id) const;
  Voice* voice(Id id);
  const Voice* voice(Id id) const;

  mutable std::mutex mutex_;
  std::vector<Channel> channels_;
  std::vector<Voice> voices_;
  std::vector<float> scratch_;
  Id nextId_ = 1;
  float master_ = 1.0f;
};

}  // namespace engine
