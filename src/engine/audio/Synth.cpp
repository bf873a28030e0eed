#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioClip.h"

namespace engine::synth {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr int64_t kPitchStride = 16;

// xorshift32: tiny, fast and the same on every machine.
class NoiseGenerator {
 public:
  explicit NoiseGenerator(uint32_t seed) : state_(seed ^ 0x9E3779B9u) {
    if (state_ == 0) state_ = 1;
  }
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
  }

 private:
  uint32_t state_;
};

// Smooths the jump of a square or saw wave over one sample, which takes most of the harsh aliasing
// out of high notes.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

class Oscillator {
 public:
  Oscillator(const Tone& tone, NoiseGenerator& noise) : tone_(tone), noise_(noise), held_(noise.Next()) {}

  // One sample at phase increment `dt` (frequency / sample rate).
  float Next(double dt) {
    double v = 0.0;
    switch (tone_.wave) {
      case Wave::Sine: v = std::sin(kTwoPi * phase_); break;
      case Wave::Saw: v = 2.0 * phase_ - 1.0 - PolyBlep(phase_, dt); break;
      case Wave::Triangle: v = 1.0 - 4.0 * std::fabs(phase_ - 0.5); break;
      case Wave::Square: {
        double duty = tone_.duty;
        const double fall = phase_ < duty ? phase_ + 1.0 - duty : phase_ - duty;  // phase from the falling edge
        v = (phase_ < duty ? 1.0 : -1.0) + PolyBlep(phase_, dt) - PolyBlep(fall, dt);
        // Centred (a narrow pulse would sit off zero) and scaled back to a peak of 1.
        const double offset = 2.0 * duty - 1.0;
        v = (v - offset) / (1.0 + std::fabs(offset));
        break;
      }
      case Wave::Noise:
        // A fresh value twice a period: the frequency sets how bright the hiss is.
        for (noisePhase_ += 2.0 * dt; noisePhase_ >= 1.0; noisePhase_ -= 1.0) held_ = noise_.Next();
        v = held_;
        break;
    }
    phase_ += dt;
    phase_ -= std::floor(phase_);
    if (tone_.noise > 0.0f) v = v * (1.0 - tone_.noise) + tone_.noise * noise_.Next();
    return static_cast<float>(v);
  }

 private:
  const Tone& tone_;
  NoiseGenerator& noise_;
  double phase_ = 0.0;
  double noisePhase_ = 0.0;
  float held_;
};

// Adds one tone into `out` from sample `offset`; with `wrap` the samples past the end go to the start.
void AddTone(std::vector<float>& out, int64_t offset, bool wrap, const Tone& tone, NoiseGenerator& noise) {
  if (out.empty()) return;
  const double rate = kAudioSampleRate;
  const auto count = static_cast<int64_t>(std::ceil(tone.length() * rate));
  const double slide = tone.slideTo > 0.0f ? std::log2(tone.slideTo / tone.frequency) : 0.0;
  const auto size = static_cast<int64_t>(out.size());
  Oscillator osc(tone, noise);
  double step = tone.frequency / rate;
  for (int64_t i = 0; i < count; ++i) {
    int64_t at = offset + i;
    if (wrap) at %= size;
    else if (at >= size) break;
    const double t = static_cast<double>(i) / rate;
    // Pitch moves slowly next to the wave: working it out every few samples is inaudible and much cheaper.
    if (i % kPitchStride == 0 && (slide != 0.0 || tone.vibratoDepth > 0.0f)) {
      double f = tone.frequency;
      if (slide != 0.0) f *= std::exp2(slide * std::min(t, static_cast<double>(tone.duration)) / tone.duration);
      if (tone.vibratoDepth > 0.0f) f *= std::exp2(tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoRate * t) / 12.0);
      step = f / rate;
    }
    const float level = tone.envelope.LevelAt(static_cast<float>(t), tone.duration);
    out[static_cast<size_t>(at)] += osc.Next(step) * level * tone.volume;
  }
}

int64_t ToSamples(double seconds) { return static_cast<int64_t>(std::llround(seconds * kAudioSampleRate)); }

// How many times a part of `beats` plays in a loop of `loopBeats` (the loader checks it divides).
int Repeats(float loopBeats, float beats) {
  return beats > 0.0f ? std::max(1, static_cast<int>(std::lround(loopBeats / beats))) : 0;
}

void AddTrack(std::vector<float>& out, const Track& track, float loopBeats, double secondsPerBeat, NoiseGenerator& noise) {
  const int repeats = Repeats(loopBeats, track.beats());
  double beat = 0.0;
  for (int r = 0; r < repeats; ++r)
    for (const Note& note : track.notes) {
      if (note.frequency > 0.0f) {
        Tone tone = track.voice;
        tone.frequency = note.frequency;
        tone.slideTo = 0.0f;
        tone.duration = static_cast<float>(note.beats * secondsPerBeat);
        AddTone(out, ToSamples(beat * secondsPerBeat), true, tone, noise);
      }
      beat += note.beats;
    }
}

// The drum kit, made of the same tones as any effect.
std::vector<Tone> DrumTones(char step) {
  auto hit = [](Wave wave, float from, float to, float duration, float volume) {
    Tone t;
    t.wave = wave;
    t.frequency = from;
    t.slideTo = to;
    t.duration = duration;
    t.envelope = Envelope{0.001f, duration, 0.0f, 0.02f};
    t.volume = volume;
    return t;
  };
  switch (step) {
    case 'k': return {hit(Wave::Sine, 150.0f, 45.0f, 0.14f, 1.0f)};
    case 's': return {hit(Wave::Noise, 5000.0f, 0.0f, 0.11f, 0.55f), hit(Wave::Triangle, 200.0f, 160.0f, 0.06f, 0.45f)};
    case 'h': return {hit(Wave::Noise, 11000.0f, 0.0f, 0.03f, 0.25f)};
    default: return {};
  }
}

void AddDrums(std::vector<float>& out, const Drums& drums, float loopBeats, double secondsPerBeat, NoiseGenerator& noise) {
  const int repeats = Repeats(loopBeats, drums.beats());
  double beat = 0.0;
  for (int r = 0; r < repeats; ++r)
    for (char step : drums.pattern) {
      for (Tone tone : DrumTones(step)) {
        tone.volume *= drums.volume;
        AddTone(out, ToSamples(beat * secondsPerBeat), true, tone, noise);
      }
      beat += drums.stepBeats;
    }
}

}  // namespace

float Envelope::LevelAt(float t, float held) const {
  auto holding = [this](float x) {
    if (x < attack) return x / attack;
    x -= attack;
    if (x < decay) return 1.0f - (1.0f - sustain) * x / decay;
    return sustain;
  };
  if (t < 0.0f) return 0.0f;
  if (t < held) return holding(t);
  if (release <= 0.0f) return 0.0f;
  return std::max(0.0f, holding(held) * (1.0f - (t - held) / release));
}

float Track::beats() const {
  float total = 0.0f;
  for (const Note& n : notes) total += n.beats;
  return total;
}

std::optional<float> NoteFrequency(std::string_view note) {
  static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') return std::nullopt;
  int semitone = kSemitone[note[0] - 'A'];
  size_t i = 1;
  if (note[i] == '#' || note[i] == 'b') semitone += note[i++] == '#' ? 1 : -1;
  if (i + 1 != note.size() || note[i] < '0' || note[i] > '8') return std::nullopt;
  const int midi = 12 * (note[i] - '0' + 1) + semitone;
  return static_cast<float>(440.0 * std::exp2((midi - 69) / 12.0));
}

std::vector<float> RenderEffect(const std::vector<Tone>& tones, uint32_t seed) {
  double end = 0.0;
  for (const Tone& t : tones) end = std::max(end, static_cast<double>(t.start) + t.length());
  std::vector<float> out(static_cast<size_t>(std::ceil(end * kAudioSampleRate)), 0.0f);
  NoiseGenerator noise(seed);
  for (const Tone& t : tones) AddTone(out, ToSamples(t.start), false, t, noise);
  return out;
}

std::vector<float> RenderMusic(const Music& music, uint32_t seed) {
  std::vector<float> out(static_cast<size_t>(ToSamples(music.seconds())), 0.0f);
  const double secondsPerBeat = 60.0 / music.tempo;
  const float loopBeats = music.melody.beats();
  NoiseGenerator noise(seed);
  AddTrack(out, music.melody, loopBeats, secondsPerBeat, noise);
  if (music.bass) AddTrack(out, *music.bass, loopBeats, secondsPerBeat, noise);
  if (music.drums) AddDrums(out, *music.drums, loopBeats, secondsPerBeat, noise);
  return out;
}

}  // namespace engine::synth
