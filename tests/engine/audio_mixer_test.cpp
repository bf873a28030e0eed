// The mixer, pulled buffer by buffer with no device: levels, sums, stops, loops, ramps and clipping.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/Mixer.h"
#include "engine/audio/Synth.h"

using namespace engine;
using namespace engine::synth;

namespace {

ClipPtr MakeClip(std::vector<float> samples) {
  return std::make_shared<AudioClip>("test", std::move(samples));
}

ClipPtr Sine(float hz, float volume, float seconds) {
  Tone t;
  t.wave = Wave::Sine;
  t.frequency = hz;
  t.duration = seconds;
  t.envelope = Envelope{0.0f, 0.0f, 1.0f, 0.0f};
  t.volume = volume;
  return MakeClip(RenderEffect({t}, 1));
}

// A ramp of distinct small values, so any shift or wrap shows.
ClipPtr Ramp(size_t n, float scale = 0.5f) {
  std::vector<float> s(n);
  for (size_t i = 0; i < n; ++i) s[i] = scale * static_cast<float>(i + 1) / static_cast<float>(n);
  return MakeClip(std::move(s));
}

class MixerTest : public ::testing::Test {
 protected:
  std::vector<float> pull(int frames) {
    // Every sample starts at 123, far outside the mixer's range, so a frame that Mix leaves
    // unwritten shows up as a wrong level and not as silence.
    std::vector<float> out(static_cast<size_t>(frames) * 2, 123.0f);
    mixer.Mix(out.data(), frames);
    return out;
  }
  static float Left(const std::vector<float>& b, size_t i) { return b[2 * i]; }
  static float Peak(const std::vector<float>& b) {
    float p = 0.0f;
    for (float v : b) p = std::max(p, std::fabs(v));
    return p;
  }
  Mixer mixer;
  // Opened by the mixer declared just above. Members are initialised in order of declaration, so
  // the two lines cannot change places.
  Mixer::Id channel = mixer.OpenChannel();
};

TEST_F(MixerTest, SineAtHalfVolumeHasTheRmsOfItsLevelTimesMaster) {
  for (float master : {1.0f, 0.5f}) {
    mixer.SetMasterVolume(master);
    mixer.Play(channel, Sine(440.0f, 0.5f, 1.0f), 1.0f, false);
    const auto b = pull(4410);
    double left = 0, right = 0;
    for (size_t i = 0; i < 4410; ++i) {
      left += b[2 * i] * b[2 * i];
      right += b[2 * i + 1] * b[2 * i + 1];
    }
    // A sine of amplitude 0.5 has an RMS of 0.5 / √2 = 0.3536, and the master volume scales that
    // directly.
    EXPECT_NEAR(std::sqrt(left / 4410), 0.3536 * master, 0.002) << master;
    EXPECT_NEAR(std::sqrt(right / 4410), 0.3536 * master, 0.002) << master;
    mixer.StopChannel(channel);
    // Plays out the fade of the stopped voice, so the second pass measures its own sine and no
    // remainder of the first.
    pull(512);
  }
}

TEST_F(MixerTest, OverlappingVoicesAddAndGainsScaleThem) {
  ClipPtr a = Ramp(1000), b = Sine(300.0f, 0.3f, 0.1f);
  mixer.Play(channel, a, 1.0f, false);
  const Mixer::Id other = mixer.OpenChannel();
  mixer.SetChannelGain(other, 0.5f);
  mixer.Play(other, b, 0.8f, false);
  const auto out = pull(1000);
  // The second clip passes through its channel gain and its voice volume, 0.5 × 0.8 = 0.4. The sum
  // peaks near 0.5 + 0.4 × 0.3 = 0.62, low enough that a plain addition is expected with no
  // clipping.
  for (size_t i = 0; i < 1000; i += 37) EXPECT_NEAR(Left(out, i), a->at(i) + 0.4f * b->at(i), 1e-6f) << i;
}

TEST_F(MixerTest, StopEndsVoicesAfterAShortFade) {
  ClipPtr clip = MakeClip(std::vector<float>(44100, 0.5f));
  const Mixer::Id a = mixer.Play(channel, clip, 1.0f, false);
  const Mixer::Id b = mixer.Play(channel, clip, 0.5f, false);
  EXPECT_EQ(mixer.ActiveVoices(channel), 2);
  // Both voices play a constant 0.5, at volumes 1 and 0.5, so the sum is 0.5 + 0.25 = 0.75.
  EXPECT_NEAR(Left(pull(100), 99), 0.75f, kAudioSampleUnit);
  mixer.Stop(a);
  // A stopped voice counts as inactive at once, before its fade has been mixed.
  EXPECT_FALSE(mixer.IsActive(a));
  EXPECT_TRUE(mixer.IsActive(b));
  auto fade = pull(512);
  // The fade starts from the full 0.75 and does not drop straight to 0.25. By frame 300 the
  // stopped voice is gone and only the other's 0.25 is left.
  EXPECT_GT(Left(fade, 0), 0.74f);
  EXPECT_NEAR(Left(fade, 300), 0.25f, kAudioSampleUnit);
  mixer.StopChannel(channel);
  EXPECT_EQ(mixer.ActiveVoices(channel), 0);
  pull(512);
  EXPECT_EQ(Peak(pull(512)), 0.0f);
  // The position of a voice that has ended reads as zero.
  EXPECT_EQ(mixer.Position(b), 0.0);
}

TEST_F(MixerTest, LoopsWrapAndOneShotsEnd) {
  ClipPtr clip = Ramp(1000, 0.3f);
  const Mixer::Id looping = mixer.Play(channel, clip, 1.0f, true);
  const Mixer::Id once = mixer.Play(mixer.OpenChannel(), clip, 1.0f, false);
  const auto out = pull(2500);
  // Both voices sound for the first 1000 samples, which doubles the ramp, and then the loop goes
  // on alone. The indexes sit on either side of the wrap: output sample 1000 must be clip sample 0
  // again.
  for (size_t i : {0u, 999u, 1000u, 1001u, 2499u})
    EXPECT_NEAR(Left(out, i), clip->at(i % 1000) * (i < 1000 ? 2.0f : 1.0f), 1e-6f) << i;
  EXPECT_TRUE(mixer.IsActive(looping));
  // After 2500 frames of a 1000-sample clip the loop is 500 samples into its third pass. Clearing
  // the loop flag lets that pass finish, so 500 more frames end the voice.
  EXPECT_DOUBLE_EQ(mixer.Position(looping), 500.0 / kAudioSampleRate);
  EXPECT_FALSE(mixer.IsActive(once));
  mixer.SetLoop(looping, false);
  pull(500);
  EXPECT_FALSE(mixer.IsActive(looping));
  EXPECT_EQ(Peak(pull(100)), 0.0f);
}

TEST_F(MixerTest, SilencedChannelKeepsItsPlaceAndRampsWithoutAClick) {
  ClipPtr clip = MakeClip(std::vector<float>(44100, 0.5f));
  const Mixer::Id v = mixer.Play(channel, clip, 1.0f, false);
  pull(1000);
  mixer.SetChannelGain(channel, 0.0f);
  auto b = pull(1000);
  // A gain change is spread over 256 frames: 0.5 at the start, 0.25 halfway at frame 128, and
  // exactly zero from frame 256.
  EXPECT_NEAR(Left(b, 0), 0.5f, 0.01f);
  EXPECT_NEAR(Left(b, 128), 0.25f, 0.01f);
  EXPECT_EQ(Left(b, 256), 0.0f);
  EXPECT_TRUE(mixer.IsActive(v));
  // Zero gain still uses up samples, so both pulls of 1000 frames count. A paused channel is also
  // silent, but its position stays at 2000.
  EXPECT_DOUBLE_EQ(mixer.Position(v), 2000.0 / kAudioSampleRate);

  mixer.SetChannelPaused(channel, true);
  EXPECT_EQ(Peak(pull(1000)), 0.0f);
  EXPECT_DOUBLE_EQ(mixer.Position(v), 2000.0 / kAudioSampleRate);
  mixer.SetChannelPaused(channel, false);
  mixer.SetChannelGain(channel, 1.0f);
  EXPECT_NEAR(Left(pull(1000), 999), 0.5f, kAudioSampleUnit);
  mixer.CloseChannel(channel);
  // The voice is only 3000 samples into a clip of 44100, so it is closing the channel that ends
  // it.
  EXPECT_FALSE(mixer.IsActive(v));
}

TEST_F(MixerTest, LoudSumsAreSoftClippedAndConvertedToTheDevice) {
  ClipPtr loud = MakeClip(std::vector<float>(1000, 0.9f));
  // Four voices at 0.9 add up to 3.6, which has to be squeezed to just under or at 1.
  for (int i = 0; i < 4; ++i) mixer.Play(channel, loud, 1.0f, false);
  const auto b = pull(10);
  EXPECT_LE(Left(b, 5), 1.0f);
  EXPECT_GT(Left(b, 5), 0.95f);
  mixer.StopChannel(channel);
  pull(512);

  mixer.Play(channel, MakeClip({0.5f, -0.25f, 0.9f, -0.9f}), 1.0f, false);
  int16_t s16[8];
  mixer.MixS16(s16, 4);
  // Samples are scaled by 32767 and rounded: 0.5 gives 16383.5 and becomes 16384, -0.25 gives
  // -8191.75 and becomes -8192. Left and right alternate, so the left sample of frame i is at
  // index 2 × i.
  EXPECT_EQ(s16[0], 16384);
  EXPECT_EQ(s16[1], 16384);
  EXPECT_EQ(s16[2], -8192);
  EXPECT_GT(s16[4], 28000);  // 0.9 is past the knee: a little under 0.9 × 32767
  EXPECT_LT(s16[4], 29491);
  EXPECT_EQ(s16[6], -s16[4]);
}

}  // namespace
