// The synthesiser: note names, envelopes, slides, waves, music loops, and its own noise.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"
#include "engine/core/Random.h"

using namespace engine;
using namespace engine::synth;

namespace {

constexpr float kRate = kAudioSampleRate;

// Sample index of a time, rounded down.
size_t At(float seconds) { return static_cast<size_t>(seconds * kRate); }

// Frequency from rising zero crossings in [from, from + span).
float FrequencyAt(const std::vector<float>& s, float from, float span = 0.04f) {
  // The window is cut off at the end of the sound.
  size_t a = At(from), b = std::min(s.size(), At(from + span));
  // Crossings are placed between samples by linear interpolation, for a finer result than whole
  // samples would give. From -0.1 to 0.3, the crossing lies a quarter of the way along.
  std::vector<double> ups;
  for (size_t i = a + 1; i < b; ++i)
    if (s[i - 1] < 0.0f && s[i] >= 0.0f) ups.push_back(i - 1 + s[i - 1] / (s[i - 1] - s[i]));
  // Silence, or a window holding fewer than two crossings, gives 0 instead of a division by zero.
  if (ups.size() < 2) return 0.0f;
  // N crossings enclose N - 1 periods, so the rate is that count over the distance from first to
  // last.
  return static_cast<float>((ups.size() - 1) / (ups.back() - ups.front()) * kRate);
}

float PeakIn(const std::vector<float>& s, float from, float span) {
  float peak = 0.0f;
  // The window is clamped like the one above, and one that starts past the end gives 0.
  for (size_t i = At(from); i < std::min(s.size(), At(from + span)); ++i) peak = std::max(peak, std::fabs(s[i]));
  return peak;
}

Tone SteadySine(float frequency, float duration) {
  Tone t;
  t.wave = Wave::Sine;
  t.frequency = frequency;
  t.duration = duration;
  // No attack, no decay, full sustain and no release: the tone is at full level from its first
  // sample and lasts exactly its duration.
  t.envelope = Envelope{0.0f, 0.0f, 1.0f, 0.0f};
  return t;
}

TEST(AudioSynth, NoteNames) {
  struct Case {
    const char* note;
    float hz;
  };
  // The tolerance is relative, as the pitches run from 16 Hz to almost 8 kHz. A flat may cross the
  // octave number: Cb5 is the B just below C5, 493.883 Hz.
  for (Case c : {Case{"A4", 440.0f}, Case{"C4", 261.626f}, Case{"A#4", 466.164f}, Case{"Bb4", 466.164f},
                 Case{"E2", 82.407f}, Case{"C0", 16.352f}, Case{"B8", 7902.13f}, Case{"Cb5", 493.883f}}) {
    auto f = NoteFrequency(c.note);
    ASSERT_TRUE(f) << c.note;
    EXPECT_NEAR(*f, c.hz, c.hz * 1e-4f) << c.note;
  }
  for (const char* bad : {"", "A", "4", "H4", "a4", "A#", "A9", "A4x", "A-1", "#4"})
    EXPECT_FALSE(NoteFrequency(bad)) << bad;
}

TEST(AudioSynth, EnvelopeLevels) {
  // Held for 1 s, this rises to 1 by 0.1 s, falls to 0.5 by 0.3 s, stays there until 1 s and
  // reaches zero at 1.4 s. At 1.2 s half of the release is over, leaving 0.25. Held for only 0.025
  // s it gets no higher than 0.25, and half a release later it is at 0.125.
  const Envelope env{0.1f, 0.2f, 0.5f, 0.4f};
  struct Case {
    float t, held, level;
  };
  for (Case c : {Case{-0.1f, 1, 0}, Case{0, 1, 0}, Case{0.05f, 1, 0.5f}, Case{0.1f, 1, 1}, Case{0.2f, 1, 0.75f},
                 Case{0.3f, 1, 0.5f}, Case{0.8f, 1, 0.5f}, Case{1.2f, 1, 0.25f}, Case{1.4f, 1, 0}, Case{3, 1, 0},
                 // let go during the attack: the release falls from the level reached
                 Case{0.025f, 0.025f, 0.25f}, Case{0.225f, 0.025f, 0.125f}})
    EXPECT_NEAR(env.LevelAt(c.t, c.held), c.level, 1e-5f) << "t " << c.t << " held " << c.held;
}

TEST(AudioSynth, ToneFollowsItsEnvelopeAndVolume) {
  Tone t = SteadySine(1000.0f, 1.0f);
  t.envelope = Envelope{0.1f, 0.2f, 0.5f, 0.4f};
  t.volume = 0.8f;
  const auto s = RenderEffect({t}, 1);
  // The release comes after the duration, so the sound lasts 1.0 + 0.4 s.
  EXPECT_EQ(s.size(), At(1.4f));
  EXPECT_NEAR(PeakIn(s, 0.5f, 0.01f), 0.8f * 0.5f, 0.01f);
  EXPECT_NEAR(PeakIn(s, 0.1f, 0.002f), 0.8f, 0.01f);
  EXPECT_NEAR(PeakIn(s, 1.2f, 0.002f), 0.8f * 0.25f, 0.01f);
  EXPECT_LT(PeakIn(s, 0.0f, 0.001f), 0.01f);
}

TEST(AudioSynth, SlideIsEvenInPitchAndHoldsThroughTheRelease) {
  Tone t = SteadySine(200.0f, 1.0f);
  // 200 to 800 Hz is two octaves in one second. After 20 ms the pitch has risen by 0.04 octaves,
  // to about 206 Hz.
  t.slideTo = 800.0f;
  // Gives the tone a tail beyond 1 s, where the pitch has to stay at 800 Hz.
  t.envelope.release = 0.2f;
  const auto s = RenderEffect({t}, 1);
  EXPECT_NEAR(FrequencyAt(s, 0.0f), 200.0f * std::exp2(0.04f), 8.0f);  // the window's middle is 20 ms in
  EXPECT_NEAR(FrequencyAt(s, 0.48f), 400.0f, 8.0f);                    // halfway in time is halfway in octaves
  EXPECT_NEAR(FrequencyAt(s, 1.05f), 800.0f, 4.0f);
}

TEST(AudioSynth, WavesPlayTheirPitchCentredAtFullScale) {
  for (Wave w : {Wave::Sine, Wave::Square, Wave::Saw, Wave::Triangle}) {
    Tone t = SteadySine(440.0f, 0.5f);
    t.wave = w;
    const auto s = RenderEffect({t}, 1);
    double sum = 0;
    for (float v : s) sum += v;
    EXPECT_NEAR(FrequencyAt(s, 0.1f, 0.3f), 440.0f, 1.0f) << static_cast<int>(w);
    // A mean near zero shows that the wave has no constant offset.
    EXPECT_NEAR(sum / s.size(), 0.0, 0.01) << static_cast<int>(w);
    EXPECT_NEAR(PeakIn(s, 0.1f, 0.3f), 1.0f, 0.1f) << static_cast<int>(w);
  }
}

TEST(AudioSynth, SquareDutyIsTheHighPartOfAPeriod) {
  for (float duty : {0.25f, 0.5f}) {
    Tone t = SteadySine(100.0f, 0.5f);
    t.wave = Wave::Square;
    t.duty = duty;
    const auto s = RenderEffect({t}, 1);
    // The threshold is half of the tone's own peak, so the count does not depend on the exact
    // level of the high part.
    float high = 0.0f;
    for (float v : s) high = std::max(high, v);
    size_t highSamples = 0;
    for (float v : s) highSamples += v > high * 0.5f;
    EXPECT_NEAR(static_cast<float>(highSamples) / s.size(), duty, 0.01f);
  }
}

TEST(AudioSynth, NoiseComesFromItsOwnSeed) {
  Tone t = SteadySine(4000.0f, 0.2f);
  t.wave = Wave::Noise;
  Random::InitState(5);
  const float before = Random::Range(0.0f, 1.0f);
  // Seeding again with 5 makes the next draw repeat `before`, unless rendering has moved the
  // shared generator on.
  Random::InitState(5);
  const auto a = RenderEffect({t}, 7);
  EXPECT_EQ(Random::Range(0.0f, 1.0f), before);  // making sounds draws nothing from the game's random
  EXPECT_EQ(RenderEffect({t}, 7), a);
  EXPECT_NE(RenderEffect({t}, 8), a);
  double energy = 0;
  for (float v : a) energy += v * v;
  EXPECT_GT(std::sqrt(energy / a.size()), 0.4);
}

TEST(AudioSynth, MusicPlaysItsNotesRestsAndTies) {
  Music m;
  m.tempo = 120.0f;  // half a second a beat
  // Pitch and length come from the notes, so the voice's own are left at zero.
  m.melody.voice = SteadySine(0.0f, 0.0f);
  m.melody.voice.envelope = Envelope{0.05f, 0.0f, 1.0f, 0.0f};
  // "-" is no note name, so it falls back to frequency 0, which plays as a rest.
  for (const char* n : {"A4", "-", "E5", "A4"}) m.melody.notes.push_back(Note{NoteFrequency(n).value_or(0.0f), 1.0f});
  // The last note now runs from 1.5 s to 2.5 s. A second attack at 2.0 s would reach only a fifth
  // of full level within the first 10 ms, since the attack takes 50 ms.
  m.melody.notes.back().beats = 2.0f;  // what a tie makes of "A4", "~"
  const auto s = RenderMusic(m, 1);
  EXPECT_EQ(s.size(), At(2.5f));
  EXPECT_NEAR(FrequencyAt(s, 0.1f, 0.3f), 440.0f, 1.0f);
  EXPECT_LT(PeakIn(s, 0.5f, 0.5f), 1e-6f);
  EXPECT_NEAR(FrequencyAt(s, 1.1f, 0.3f), 659.255f, 1.5f);
  // The held note is one attack, not two.
  EXPECT_GT(PeakIn(s, 2.0f, 0.01f), 0.95f);
}

TEST(AudioSynth, MusicTailsWrapAndShorterPartsRepeat) {
  Music wrap;
  wrap.tempo = 60.0f;
  wrap.melody.voice = SteadySine(0.0f, 0.0f);
  // The last note ends together with the 2 s loop, so its release has nowhere to go but the first
  // 0.2 s, under the opening rest.
  wrap.melody.voice.envelope.release = 0.2f;
  wrap.melody.notes = {Note{0.0f, 1.0f}, Note{440.0f, 1.0f}};
  auto s = RenderMusic(wrap, 1);
  ASSERT_EQ(s.size(), At(2.0f));
  EXPECT_NEAR(FrequencyAt(s, 0.0f, 0.1f), 440.0f, 2.0f);  // the last note's release, wrapped to the start
  EXPECT_GT(PeakIn(s, 0.0f, 0.05f), 0.7f);
  // The wrapped tail is over by 0.2 s, and the rest that follows it has to be silent.
  EXPECT_LT(PeakIn(s, 0.25f, 0.7f), 1e-6f);

  Music repeat;
  repeat.tempo = 60.0f;
  // Four beats of rest set the length of the loop while adding no sound, so only the bass is
  // heard.
  repeat.melody.notes.assign(4, Note{0.0f, 1.0f});
  repeat.bass = Track{{Note{110.0f, 1.0f}, Note{0.0f, 1.0f}}, SteadySine(0.0f, 0.0f)};
  s = RenderMusic(repeat, 1);
  ASSERT_EQ(s.size(), At(4.0f));
  // The bass is two beats long and plays twice in the four: it sounds on beats 0 and 2 and rests
  // on beats 1 and 3.
  for (float beat : {0.0f, 2.0f}) {
    EXPECT_NEAR(FrequencyAt(s, beat + 0.1f, 0.8f), 110.0f, 0.5f) << beat;
    EXPECT_LT(PeakIn(s, beat + 1.05f, 0.9f), 1e-6f) << beat;
  }
}

}  // namespace
