#pragma once
// The synthesiser: turns sound parameters into samples at load. Effects are tones laid on a timeline;
// music is a loop of a melody, an optional bass line and an optional drum pattern. Noise comes from
// the synth's own seeded generator so that making sounds never shifts the game's random draws.
// Its own namespace keeps short names such as Track and Note free for the rest of the engine.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::synth {

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// Attack and decay run from the start of the note; the release starts when the note is let go and
// falls from whatever level the envelope had reached.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.7f;  // level, 0..1
  float release = 0.05f;

  float LevelAt(float t, float held) const;
};

struct Tone {
  Wave wave = Wave::Square;
  float frequency = 440.0f;
  float slideTo = 0.0f;       // end frequency; 0 holds `frequency`. The slide is even in pitch.
  float start = 0.0f;         // seconds from the start of the effect
  float duration = 0.1f;      // held time; the release follows it
  Envelope envelope;
  float vibratoDepth = 0.0f;  // semitones
  float vibratoRate = 0.0f;   // Hz
  float noise = 0.0f;         // 0..1: how much white noise replaces the wave
  float duty = 0.5f;          // square only: the high part of a period
  float volume = 1.0f;

  float length() const { return duration + envelope.release; }
};

struct Note {
  float frequency = 0.0f;  // 0 is a rest
  float beats = 1.0f;
};

// A melody or a bass line: notes played with one voice (its frequency, slide and timing are unused).
struct Track {
  std::vector<Note> notes;
  Tone voice;

  float beats() const;
};

// One character a step: 'k' kick, 's' snare, 'h' hi-hat, '-' rest.
struct Drums {
  std::string pattern;
  float stepBeats = 0.5f;
  float volume = 0.5f;

  float beats() const { return static_cast<float>(pattern.size()) * stepBeats; }
  static bool IsStep(char c) { return c == 'k' || c == 's' || c == 'h' || c == '-'; }
};

// The loop lasts as long as the melody; the bass and the drums repeat to fill it.
struct Music {
  float tempo = 120.0f;  // beats per minute
  Track melody;
  std::optional<Track> bass;
  std::optional<Drums> drums;

  float seconds() const { return melody.beats() * 60.0f / tempo; }
};

// "A4" is 440 Hz; a letter A-G, an optional '#' or 'b', an octave from 0 to 8.
std::optional<float> NoteFrequency(std::string_view note);

std::vector<float> RenderEffect(const std::vector<Tone>& tones, uint32_t seed);
// Tails that run past the end of the loop wrap to its start, so the loop joins without a click.
std::vector<float> RenderMusic(const Music& music, uint32_t seed);

}  // namespace engine::synth
