/*
 * Checks a JSON description of a sound and turns it into a clip whose samples are made later.
 * MakeSound picks Effect or MusicLoop by the type field, and both fill the synth's structures
 * through one Reader, which adds each problem to the caller's list with the file and the field's
 * path. Reading goes on after a bad field, so one load can report several problems. A maker is
 * returned only when the Reader has counted none; it owns its structures and seed, so the JSON
 * need not outlive the call.
 */
#include "engine/audio/SoundDefinition.h"

#include <cmath>
#include <fmt/format.h>
#include <initializer_list>

#include "engine/audio/Synth.h"

namespace engine {

namespace {

using nlohmann::json;
using namespace synth;

constexpr float kMaxEffectSeconds = 10.0f;
// Bounds the memory as well: 60 s at 44100 samples of 2 bytes is about 5.3 MB.
constexpr float kMaxMusicSeconds = 60.0f;

// Both ends belong to the range.
struct Range {
  float lo, hi;
};
constexpr Range kFrequency{20.0f, 20000.0f};
constexpr Range kSeconds{0.0f, kMaxEffectSeconds};
constexpr Range kUnit{0.0f, 1.0f};
// The lower end is above zero, so a note or drum step cannot be given no length.
constexpr Range kBeats{0.0625f, 16.0f};

// Holds references to the file name and the error list, so both must outlive it. It keeps a count
// of its own because the list may already hold problems from elsewhere.
class Reader {
 public:
  Reader(const std::string& file, std::vector<std::string>& errors) : file_(file), errors_(errors) {}

  void Error(const std::string& path, const std::string& problem) {
    // An empty path means the whole document and is shown as "/".
    errors_.push_back(file_ + ": " + (path.empty() ? "/" : path) + ": " + problem);
    ++count_;
  }
  int count() const { return count_; }

  // Callers must stop on false, because [] with a key throws on a const json that is not an
  // object.
  bool Object(const json& v, const std::string& path) {
    if (v.is_object()) return true;
    Error(path, "expected an object");
    return false;
  }

  // Reports misspelt names, which would otherwise go unnoticed and leave a default in place.
  void OnlyKeys(const json& obj, const std::string& path, std::initializer_list<const char*> known) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
      bool ok = false;
      for (const char* k : known) ok = ok || it.key() == k;
      if (!ok) Error(path + "/" + it.key(), "unknown field");
    }
  }

  // Leaves `out` alone when the field is absent (or, with `required`, reports it).
  void Number(const json& obj, const std::string& path, const char* key, float& out, Range range,
              bool required = false) {
    // Must come before the [] below, which has no defined result for a missing key on a const
    // json.
    if (!obj.contains(key)) {
      if (required) Error(path + "/" + key, "missing");
      return;
    }
    const json& v = obj[key];
    // A value that is not a number becomes NaN, which fails both comparisons. The negated test
    // therefore reports it too, where `x < lo || x > hi` would let it through.
    const float x = v.is_number() ? v.get<float>() : NAN;
    if (!(x >= range.lo && x <= range.hi)) {
      Error(path + "/" + key, fmt::format("expected a number from {} to {}", range.lo, range.hi));
      return;
    }
    out = x;
  }

  // A required number above zero.
  void Positive(const json& obj, const std::string& path, const char* key, float& out, Range range) {
    float x = out;
    Number(obj, path, key, x, range, true);
    // A range such as kSeconds includes 0, so zero is turned down here. `out` changes only when
    // the value is above zero.
    if (x <= 0.0f) Error(path + "/" + key, "must be more than 0");
    else out = x;
  }

  void Seed(const json& obj, uint32_t& out) {
    if (!obj.contains("seed")) return;
    const json& v = obj["seed"];
    // Read as 64 bits before narrowing, so 4294967296 is reported instead of wrapping to 0.
    // Negative and fractional numbers are not unsigned and are reported as well.
    if (v.is_number_unsigned() && v.get<uint64_t>() <= 0xFFFFFFFFu) out = v.get<uint32_t>();
    else Error("/seed", "expected a whole number from 0 to 4294967295");
  }

  // Reads the fields a tone and a track have in common; absent ones keep what `tone` came with.
  // Unknown keys are left to the callers, since each allows a different set.
  void Voice(const json& obj, const std::string& path, Tone& tone) {
    if (obj.contains("wave")) {
      static const std::pair<const char*, Wave> kWaves[] = {
          {"sine", Wave::Sine}, {"square", Wave::Square}, {"saw", Wave::Saw}, {"triangle", Wave::Triangle},
          {"noise", Wave::Noise}};
      const json& w = obj["wave"];
      bool found = false;
      for (auto& [n, wave] : kWaves)
        if (w.is_string() && w.get<std::string>() == n) {
          tone.wave = wave;
          found = true;
        }
      if (!found)
        Error(path + "/wave", fmt::format("unknown wave {} (expected sine, square, saw, triangle or noise)", w.dump()));
    }
    Number(obj, path, "duty", tone.duty, Range{0.05f, 0.95f});
    Number(obj, path, "noise", tone.noise, kUnit);
    Number(obj, path, "volume", tone.volume, kUnit);
    // Object runs only when the field is there, so an absent envelope is fine while one of the
    // wrong kind is reported and skipped.
    if (obj.contains("envelope") && Object(obj["envelope"], path + "/envelope")) {
      const json& e = obj["envelope"];
      const std::string ep = path + "/envelope";
      OnlyKeys(e, ep, {"attack", "decay", "sustain", "release"});
      Number(e, ep, "attack", tone.envelope.attack, kSeconds);
      Number(e, ep, "decay", tone.envelope.decay, kSeconds);
      Number(e, ep, "sustain", tone.envelope.sustain, kUnit);
      Number(e, ep, "release", tone.envelope.release, kSeconds);
    }
    if (obj.contains("vibrato") && Object(obj["vibrato"], path + "/vibrato")) {
      const json& v = obj["vibrato"];
      const std::string vp = path + "/vibrato";
      OnlyKeys(v, vp, {"depth", "rate"});
      Number(v, vp, "depth", tone.vibratoDepth, Range{0.0f, 12.0f});
      Number(v, vp, "rate", tone.vibratoRate, Range{0.0f, 50.0f});
    }
  }

  void ToneAt(const json& obj, const std::string& path, Tone& tone) {
    if (!Object(obj, path)) return;
    OnlyKeys(obj, path, {"wave", "duty", "noise", "volume", "envelope", "vibrato", "frequency", "slideTo", "start",
                         "duration"});
    Voice(obj, path, tone);
    Number(obj, path, "frequency", tone.frequency, kFrequency, true);
    Number(obj, path, "slideTo", tone.slideTo, kFrequency);
    Number(obj, path, "start", tone.start, kSeconds);
    Positive(obj, path, "duration", tone.duration, kSeconds);
  }

  void TrackAt(const json& obj, const std::string& path, Track& track) {
    if (!Object(obj, path)) return;
    OnlyKeys(obj, path, {"wave", "duty", "noise", "volume", "envelope", "vibrato", "notes", "noteBeats"});
    Voice(obj, path, track.voice);
    // Each entry of the list lasts this long, so 8 entries at the default make 4 beats.
    float noteBeats = 0.5f;
    Number(obj, path, "noteBeats", noteBeats, kBeats);
    const std::string np = path + "/notes";
    if (!obj.contains("notes") || !obj["notes"].is_array() || obj["notes"].empty()) {
      Error(np, "expected a list of notes such as \"C4\", \"-\" for a rest, \"~\" to hold the note before");
      return;
    }
    const json& notes = obj["notes"];
    for (size_t i = 0; i < notes.size(); ++i) {
      // An entry that is not a string is dumped to text here, and the is_string test below keeps
      // it from passing as a note.
      const std::string text = notes[i].is_string() ? notes[i].get<std::string>() : notes[i].dump();
      if (text == "-") {
        // Frequency 0 marks a rest.
        track.notes.push_back(Note{0.0f, noteBeats});
      } else if (text == "~") {
        // Lengthens the last entry instead of adding one: at 0.5 beats, "C4", "~", "~", "-" gives
        // C4 for 1.5 beats and a rest of 0.5. After a rest it lengthens the rest.
        if (track.notes.empty()) Error(np + "/" + std::to_string(i), "\"~\" holds the note before it, and there is none");
        else track.notes.back().beats += noteBeats;
      } else if (auto f = NoteFrequency(text); f && notes[i].is_string()) {
        track.notes.push_back(Note{*f, noteBeats});
      } else {
        Error(np + "/" + std::to_string(i),
              fmt::format("{} is not a note (expected a letter A-G, an optional # or b and an octave 0-8, such as "
                          "\"C#4\"; \"-\" for a rest; \"~\" to hold)",
                          notes[i].dump()));
      }
    }
  }

  // A part that repeats inside the loop must fit a whole number of times.
  void Divides(const std::string& path, const char* what, float beats, float loopBeats) {
    // `beats` must be above zero. In a loop of 16 beats a part of 8 fits 2 times; one of 6 gives
    // 2.667, which is 0.333 from a whole number and is reported. The small tolerances absorb float
    // rounding. The separate length test is needed because a part thousands of times too long
    // gives a ratio near 0, which would pass as whole.
    const float times = loopBeats / beats;
    if (beats > loopBeats + 1e-4f || std::fabs(times - std::round(times)) > 1e-3f)
      Error(path, fmt::format("the {} lasts {} beats, which does not divide the melody's {}", what, beats, loopBeats));
  }

 private:
  const std::string& file_;
  std::vector<std::string>& errors_;
  int count_ = 0;
};

AudioClip::Maker Effect(const json& doc, Reader& r) {
  std::vector<Tone> tones;
  if (!doc.contains("tones") || !doc["tones"].is_array() || doc["tones"].empty()) {
    r.Error("/tones", "expected a list of tones");
    return {};
  }
  for (size_t i = 0; i < doc["tones"].size(); ++i) {
    // Added before it is read, so a bad tone leaves a partly filled entry; the count test below
    // keeps such a list from being rendered.
    tones.emplace_back();
    r.ToneAt(doc["tones"][i], "/tones/" + std::to_string(i), tones.back());
    // Each field has its own limit, but their sum can still pass it: a start of 8 s and a length
    // of 3 s end at 11 s.
    if (tones.back().start + tones.back().length() > kMaxEffectSeconds)
      r.Error("/tones/" + std::to_string(i), fmt::format("ends after {:.2f} s; an effect lasts at most {} s",
                                                         tones.back().start + tones.back().length(), kMaxEffectSeconds));
  }
  // Without a seed field the renderer gets this fixed number, not a random one.
  uint32_t seed = 1;
  r.Seed(doc, seed);
  if (r.count()) return nullptr;
  return [tones = std::move(tones), seed] { return RenderEffect(tones, seed); };
}

AudioClip::Maker MusicLoop(const json& doc, Reader& r) {
  Music music;
  r.Number(doc, "", "tempo", music.tempo, Range{20.0f, 400.0f}, true);
  if (!doc.contains("melody")) r.Error("/melody", "missing");
  else r.TrackAt(doc["melody"], "/melody", music.melody);
  // The melody sets the length of the loop. If it gave no beats there is nothing to measure
  // against, and the fit checks below are skipped.
  const float loopBeats = music.melody.beats();
  if (doc.contains("bass")) {
    music.bass.emplace();
    r.TrackAt(doc["bass"], "/bass", *music.bass);
    if (loopBeats > 0.0f && music.bass->beats() > 0.0f)
      r.Divides("/bass/notes", "bass line", music.bass->beats(), loopBeats);
  }
  if (doc.contains("drums") && r.Object(doc["drums"], "/drums")) {
    const json& d = doc["drums"];
    music.drums.emplace();
    r.OnlyKeys(d, "/drums", {"pattern", "stepBeats", "volume"});
    r.Number(d, "/drums", "stepBeats", music.drums->stepBeats, kBeats);
    r.Number(d, "/drums", "volume", music.drums->volume, kUnit);
    // A missing pattern becomes a null value, which is not a string, so it ends up as empty text
    // and is reported like a bad one.
    const json& p = d.contains("pattern") ? d["pattern"] : json();
    std::string pattern = p.is_string() ? p.get<std::string>() : "";
    bool valid = !pattern.empty();
    for (char c : pattern) valid = valid && Drums::IsStep(c);
    if (!valid)
      r.Error("/drums/pattern", "expected a text of steps: k (kick), s (snare), h (hi-hat), - (rest), such as \"k-h-s-h-\"");
    music.drums->pattern = pattern;
    if (valid && loopBeats > 0.0f) r.Divides("/drums/pattern", "drum pattern", music.drums->beats(), loopBeats);
  }
  // Checked only while there are no problems, since a refused tempo or note would make the length
  // meaningless.
  if (!r.count() && music.seconds() > kMaxMusicSeconds)
    r.Error("/melody/notes", fmt::format("the loop lasts {:.1f} s; a loop lasts at most {} s", music.seconds(),
                                         kMaxMusicSeconds));
  uint32_t seed = 1;
  r.Seed(doc, seed);
  if (r.count()) return nullptr;
  return [music = std::move(music), seed] { return RenderMusic(music, seed); };
}

}  // namespace

// Returns nullptr if this document has a problem, with the reasons added to `errors`; entries
// already in the list do not count against it.
ClipPtr MakeSound(const json& doc, const std::string& name, const std::string& file, std::vector<std::string>& errors) {
  Reader r(file, errors);
  if (!r.Object(doc, "")) return nullptr;
  // A missing type becomes null, which equals neither name and so is reported below.
  const json type = doc.contains("type") ? doc["type"] : json();
  AudioClip::Maker make;
  if (type == "effect") {
    r.OnlyKeys(doc, "", {"type", "seed", "tones"});
    make = Effect(doc, r);
  } else if (type == "music") {
    r.OnlyKeys(doc, "", {"type", "seed", "tempo", "melody", "bass", "drums"});
    make = MusicLoop(doc, r);
  } else {
    r.Error("/type", "expected \"effect\" or \"music\"");
  }
  if (r.count()) return nullptr;
  // Nothing is synthesised here: the clip runs the maker on its first samples() call.
  return std::make_shared<AudioClip>(name, std::move(make));
}

}  // namespace engine
