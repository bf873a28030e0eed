// The sound library: the authored example sounds, and clear messages for broken sound files.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/audio/SoundLibrary.h"
#include "support/Harness.h"

using namespace engine;

namespace {

// Rising zero crossings per second in [from, from + span).
float PitchAt(const AudioClip& c, float from, float span) {
  const auto& s = c.samples();
  // Turns seconds into sample positions; the cast drops any fraction.
  size_t a = static_cast<size_t>(from * kAudioSampleRate), b = static_cast<size_t>((from + span) * kAudioSampleRate);
  int ups = 0;
  // Starts one past the first sample because each step looks back at the one before. The end is
  // capped at the clip's length. Counting zero as already risen means a sample of exactly 0 on the
  // way up is counted once.
  for (size_t i = a + 1; i < std::min(b, s.size()); ++i) ups += s[i - 1] < 0 && s[i] >= 0;
  // One crossing more or less shifts the result by 1/span: about 17 per second over 0.06 s and 7
  // over 0.15 s. Short spans therefore need wide tolerances.
  return ups / span;
}

// The tests load into the library shared by the whole program, so it is emptied before and after
// each one; files go into a temporary folder of the test's own.
class SoundLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override { lib.Clear(); }
  void TearDown() override { lib.Clear(); }
  // Also creates missing parent folders, so a name such as "a/beep.json" works. The temporary
  // stream closes at the end of its statement, so the text is complete when the path is returned.
  std::filesystem::path write(const std::string& file, const std::string& text) {
    auto path = dir.path() / file;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
    return path;
  }
  // Only for files that must fail: it expects the load to be refused and no sound to exist under
  // the file's name without its extension, then hands back the messages for the caller to compare.
  std::vector<std::string> load(const std::string& file, const std::string& text) {
    std::vector<std::string> errors;
    EXPECT_FALSE(lib.LoadFile(write(file, text), errors));
    EXPECT_FALSE(lib.Get(std::filesystem::path(file).stem().string()));
    return errors;
  }
  SoundLibrary& lib = SoundLibrary::Get();
  test::TempDir dir;
};

TEST_F(SoundLibraryTest, LoadsTheAuthoredSounds) {
  std::vector<std::string> errors;
  EXPECT_TRUE(lib.LoadDirectory(std::filesystem::path(BR_CONTENT_DIR) / "sounds", errors));
  EXPECT_EQ(errors, std::vector<std::string>{});
  for (const char* name : {"click", "coin", "music_run"}) {
    ClipPtr clip = lib.Get(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_EQ(clip->name, name);
    float peak = 0.0f;
    for (size_t i = 0; i < clip->samples().size(); ++i) peak = std::max(peak, std::fabs(clip->at(i)));
    // The lower bound catches a clip that came out silent or nearly so.
    EXPECT_GT(peak, 0.2f) << name;
    EXPECT_LT(peak, 0.8f) << name << " leaves headroom for the mix";
  }
  EXPECT_LT(lib.Get("click")->length(), 0.05f);
  ClipPtr coin = lib.Get("coin");
  EXPECT_LT(coin->length(), 0.5f);
  EXPECT_NEAR(PitchAt(*coin, 0.0f, 0.06f), 988.0f, 40.0f);  // two quick notes, the second higher
  EXPECT_NEAR(PitchAt(*coin, 0.08f, 0.15f), 1318.5f, 15.0f);
  EXPECT_NEAR(lib.Get("music_run")->length(), 6.4f, 1e-4f);  // 16 beats at 150 bpm
  EXPECT_FALSE(lib.Get("nothing"));
}

TEST_F(SoundLibraryTest, BrokenFilesSayWhatAndWhere) {
  // Valid pieces spliced into the cases below, so that each document has only the one fault it is
  // meant to show.
  const std::string tone = R"("frequency": 440, "duration": 0.1)";
  // Four notes of one beat make four beats, which is why the three-beat bass line below is
  // refused.
  const std::string melody = R"("melody": {"noteBeats": 1, "notes": ["C4", "E4", "G4", "C5"]})";
  struct Case {
    std::string text;
    std::string error;  // after "<file>: "
  };
  // The last row's length follows from its tempo: at 20 beats a minute a beat lasts 3 s, so a
  // 16-beat note lasts 48 s and five of them 240 s.
  const std::vector<Case> cases = {
      {R"({"tones": []})", R"(/type: expected "effect" or "music")"},
      {R"({"type": "effect"})", "/tones: expected a list of tones"},
      {R"({"type": "effect", "tones": [{"wave": "sqare", )" + tone + "}]}",
       R"(/tones/0/wave: unknown wave "sqare" (expected sine, square, saw, triangle or noise))"},
      {R"({"type": "effect", "tones": [{"frequency": 30000, "duration": 0.1}]})",
       "/tones/0/frequency: expected a number from 20 to 20000"},
      {R"({"type": "effect", "tones": [{"frequency": 440}]})", "/tones/0/duration: missing"},
      {R"({"type": "effect", "tones": [{"frequency": 440, "duration": 0}]})", "/tones/0/duration: must be more than 0"},
      {R"({"type": "effect", "tones": [{)" + tone + R"(, "envelope": {"sustain": "high"}}]})",
       "/tones/0/envelope/sustain: expected a number from 0 to 1"},
      {R"({"type": "effect", "tones": [{)" + tone + R"(, "volum": 1}]})", "/tones/0/volum: unknown field"},
      {R"({"type": "effect", "tones": [{)" + tone + R"(, "start": 9.95}]})",
       "/tones/0: ends after 10.10 s; an effect lasts at most 10 s"},
      {R"({"type": "music", "tempo": 120, "melody": {"notes": ["C4", "E4", "H4"]}})",
       R"(/melody/notes/2: "H4" is not a note (expected a letter A-G, an optional # or b and an octave 0-8, such as "C#4"; "-" for a rest; "~" to hold))"},
      {R"({"type": "music", "tempo": 120, "melody": {"notes": ["~", "E4"]}})",
       R"(/melody/notes/0: "~" holds the note before it, and there is none)"},
      {R"({"type": "music", )" + melody + "}", "/tempo: missing"},
      {R"({"type": "music", "tempo": 120, )" + melody + R"(, "bass": {"noteBeats": 1, "notes": ["C2", "-", "G2"]}})",
       "/bass/notes: the bass line lasts 3 beats, which does not divide the melody's 4"},
      {R"({"type": "music", "tempo": 120, )" + melody + R"(, "drums": {"pattern": "k-x-"}})",
       R"(/drums/pattern: expected a text of steps: k (kick), s (snare), h (hi-hat), - (rest), such as "k-h-s-h-")"},
      {R"({"type": "music", "tempo": 20, "melody": {"noteBeats": 16, "notes": ["C4", "E4", "G4", "C5", "-"]}})",
       "/melody/notes: the loop lasts 240.0 s; a loop lasts at most 60 s"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const std::string file = "bad" + std::to_string(i) + ".json";
    // Compares the whole list, so a second message caused by the same fault would fail the case
    // too.
    EXPECT_EQ(load(file, cases[i].text), std::vector<std::string>{(dir.path() / file).string() + ": " + cases[i].error})
        << cases[i].text;
  }
}

TEST_F(SoundLibraryTest, NotJsonNamesThePlace) {
  auto errors = load("broken.json", "{\"type\": \"effect\",\n \"tones\": [}");
  // Has to stop the test on failure, since the lines below read the first entry.
  ASSERT_EQ(errors.size(), 1u);
  // Searching backwards from position 0 can only match at the very start, so this is a "starts
  // with" check. The text after the bracket is left open, apart from the line number checked next.
  EXPECT_EQ(errors[0].rfind((dir.path() / "broken.json").string() + ": /: not valid JSON (", 0), 0u) << errors[0];
  EXPECT_NE(errors[0].find("line 2"), std::string::npos) << errors[0];
}

TEST_F(SoundLibraryTest, AFolderKeepsItsGoodSoundsAndReportsTheRest) {
  const std::string good = R"({"type": "effect", "tones": [{"frequency": 440, "duration": 0.1}]})";
  // Both files would give a sound called "beep", as the name comes from the file and not its
  // folder. The one in a/ is expected to win and the one in b/ to be reported.
  write("a/beep.json", good);
  write("b/beep.json", good);
  // Lacks both tempo and melody, and both must be reported: checking doesn't stop at the first
  // problem.
  write("b/worse.json", R"({"type": "music"})");
  // Appears in neither the names nor the errors below, so files of other kinds are passed over
  // silently.
  write("notes.txt", "not a sound");
  std::vector<std::string> errors;
  EXPECT_FALSE(lib.LoadDirectory(dir.path(), errors));
  EXPECT_EQ(lib.Names(), std::vector<std::string>{"beep"});
  EXPECT_EQ(errors, (std::vector<std::string>{
                        (dir.path() / "b/beep.json").string() + ": /: a sound named \"beep\" already comes from " +
                            (dir.path() / "a/beep.json").string(),
                        (dir.path() / "b/worse.json").string() + ": /tempo: missing",
                        (dir.path() / "b/worse.json").string() + ": /melody: missing"}));
  errors.clear();
  EXPECT_FALSE(lib.LoadDirectory(dir.path() / "none", errors));
  EXPECT_EQ(errors, std::vector<std::string>{(dir.path() / "none").string() + ": the sound folder does not exist"});
}

// Sounds are synthesised in the background after loading, or on the spot when first played: whoever
// makes a clip, and however many threads share the work, no sample and no problem changes.
TEST_F(SoundLibraryTest, WhoMakesAClipChangesNoSampleAndNoProblem) {
  write("broken/a.json", R"({"type": "effect", "tones": [{"frequency": 5}]})");
  write("broken/b.json", "{");
  // The only good file of the four. Its noise comes from a seed, so samples that depended on
  // thread timing or on the order of making would show up as a difference.
  write("broken/c.json", R"({"type": "effect", "seed": 7, "tones": [{"wave": "noise", "frequency": 440, "duration": 0.2}]})");
  write("broken/d.json", R"({"type": "music"})");
  for (const auto& folder : {std::filesystem::path(BR_CONTENT_DIR) / "sounds", dir.path() / "broken"}) {
    // Separate libraries instead of the shared one, so the same folder can be loaded three times
    // without its names clashing.
    SoundLibrary onFirstUse, alone, together;
    std::vector<std::string> onFirstUseErrors, aloneErrors, togetherErrors;
    // The last argument sets who does the synthesis: with 0 the clips are left to be made on first
    // use, while 1 and 8 are compared against that result.
    const bool ok = onFirstUse.LoadDirectory(folder, onFirstUseErrors, 0);
    EXPECT_EQ(alone.LoadDirectory(folder, aloneErrors, 1), ok) << folder;
    EXPECT_EQ(together.LoadDirectory(folder, togetherErrors, 8), ok) << folder;
    EXPECT_EQ(aloneErrors, onFirstUseErrors) << folder;
    EXPECT_EQ(togetherErrors, onFirstUseErrors) << folder;
    // The names must match before going on, because the loop below looks up each one in all three
    // libraries and uses the result unchecked.
    ASSERT_EQ(alone.Names(), onFirstUse.Names()) << folder;
    ASSERT_EQ(together.Names(), onFirstUse.Names()) << folder;
    EXPECT_GE(onFirstUse.Names().size(), 1u) << folder;
    for (const std::string& name : onFirstUse.Names()) {
      // Has to come before the comparisons, as asking for samples() makes the clip.
      EXPECT_FALSE(onFirstUse.Get(name)->made()) << name << ": loading waited for the synthesis";
      EXPECT_EQ(alone.Get(name)->samples(), onFirstUse.Get(name)->samples()) << name;
      EXPECT_EQ(together.Get(name)->samples(), onFirstUse.Get(name)->samples()) << name;
    }
  }
}

}  // namespace
