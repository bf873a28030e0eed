// AudioSource in a running engine with the headless audio system: game time, volumes, one-shots,
// stops, pauses, template fields and the trace.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Modules.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Trace.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

using namespace engine;
using nlohmann::ordered_json;

namespace {

// A clip of one constant value, so a single sample of the mix shows the total gain applied to it.
ClipPtr Level(const std::string& name, float value, float seconds) {
  return std::make_shared<AudioClip>(name, std::vector<float>(static_cast<size_t>(seconds * kAudioSampleRate), value));
}

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    InstallAudio(engine, ModuleOptions{});
    // Frame number and time are removed so that the expected traces list only what the audio code
    // reported. The lambda captures the fixture, which is why the destructor has to unregister it.
    traceId = Trace::AddObserver([this](const ordered_json& line) {
      ordered_json fields = line;
      fields.erase("frame");
      fields.erase("t");
      trace.push_back(fields);
    });
    source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
  }
  ~AudioSourceTest() override { Trace::RemoveObserver(traceId); }

  // Steps of 1/60 s, so 15 frames are a quarter of a second of game time.
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0f / 60.0f);
  }
  // The next samples of the mix (left channel), taken from the mixer itself.
  std::vector<float> pull(int n) {
    // Mixing also moves the voices on, so each pull advances the sounds by n samples in addition
    // to the time that frames() gives them.
    std::vector<float> stereo(static_cast<size_t>(n) * 2);
    engine.GetSystem<AudioSystem>()->mixer().Mix(stereo.data(), n);
    std::vector<float> left(static_cast<size_t>(n));
    for (size_t i = 0; i < left.size(); ++i) left[i] = stereo[2 * i];
    return left;
  }
  static float Peak(const std::vector<float>& s) {
    float p = 0.0f;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
  }

  Engine engine;
  std::vector<ordered_json> trace;
  int traceId = 0;
  // Belongs to the game object made in the constructor. The fixture only borrows it and never
  // deletes it.
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlayKeepsGameTimeEndsOrLoops) {
  source->SetClip(Level("jingle", 0.4f, 0.5f));
  source->SetVolume(0.8f);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  frames(15);
  EXPECT_FLOAT_EQ(source->time(), 0.25f);
  // 31 frames in all, one more than the 30 that fill the half-second clip, so the end has clearly
  // passed. The time then reads zero.
  frames(16);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);

  source->SetLoop(true);
  source->Play();
  // 45 frames are 0.75 s, which is one whole pass of the 0.5 s clip and 0.25 s of the next.
  frames(45);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.25f);
  // The trace has one line for each call to Play. Neither the clip running out nor the loop
  // wrapping adds another.
  EXPECT_EQ(trace, (std::vector<ordered_json>{{{"event", "music"}, {"name", "jingle"}, {"volume", 0.8}, {"loop", false}},
                                              {{"event", "music"}, {"name", "jingle"}, {"volume", 0.8}, {"loop", true}}}));
}

TEST_F(AudioSourceTest, MusicAtVolumeZeroKeepsRunning) {
  source->SetClip(Level("music", 0.4f, 2.0f));
  source->SetLoop(true);
  source->Play();
  frames(30);
  source->SetVolume(0.0f);
  frames(30);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 1.0f);
  // The 30 frames run since the volume change have carried the gain ramp to its end, so the
  // silence is exact.
  EXPECT_EQ(Peak(pull(735)), 0.0f);
  source->SetVolume(1.0f);
  // Only the last of the 735 samples is compared, because the gain is still ramping up in the
  // first ones.
  EXPECT_NEAR(pull(735).back(), 0.4f, kAudioSampleUnit);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndStopEndsEverything) {
  source->SetVolume(0.7f);
  source->SetClip(Level("music", 0.1f, 2.0f));
  source->Play();
  // The second argument scales this one sound on top of the source's volume: 0.3 × 1/3 adds 0.1 to
  // the sum before the 0.7 is applied.
  source->PlayOneShot(Level("gold", 0.3f, 1.0f), 1.0f / 3.0f);
  source->PlayOneShot(Level("jump", 0.2f, 1.0f));
  // A null clip is accepted and does nothing: it adds no sound and no trace line.
  source->PlayOneShot(nullptr);
  EXPECT_NEAR(pull(300).back(), 0.7f * (0.1f + 0.1f + 0.2f), 3 * kAudioSampleUnit);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  // One frame is enough for the fade of the stopped voices to play out before silence is checked.
  frames(1);
  EXPECT_EQ(Peak(pull(735)), 0.0f);
  source->Stop();
  // Gold is reported at 0.7 / 3, rounded to three decimals as 0.233. Stop names the clip that was
  // playing and counts the one-shots it ended; the second Stop finds nothing, and still writes a
  // line with a null name and zero.
  EXPECT_EQ(trace, (std::vector<ordered_json>{{{"event", "music"}, {"name", "music"}, {"volume", 0.7}, {"loop", false}},
                                              {{"event", "sound"}, {"name", "gold"}, {"volume", 0.233}},
                                              {{"event", "sound"}, {"name", "jump"}, {"volume", 0.7}},
                                              {{"event", "stop"}, {"name", "music"}, {"oneShots", 2}},
                                              {{"event", "stop"}, {"name", nullptr}, {"oneShots", 0}}}));
}

TEST_F(AudioSourceTest, MutedSourcePlaysSilently) {
  source->SetClip(Level("music", 0.4f, 2.0f));
  source->SetMute(true);
  source->Play();
  source->PlayOneShot(Level("gold", 0.3f, 1.0f));
  frames(6);
  EXPECT_TRUE(source->isPlaying());
  // Time passes as usual while muted: 6 frames are 0.1 s.
  EXPECT_FLOAT_EQ(source->time(), 0.1f);
  EXPECT_EQ(Peak(pull(735)), 0.0f);
  source->SetMute(false);
  // Both sounds have kept playing under the mute, so lifting it brings back their sum, 0.4 + 0.3.
  EXPECT_NEAR(pull(735).back(), 0.7f, kAudioSampleUnit);
  // Muted sounds are still traced, with volume 0, and lifting the mute writes no line of its own.
  EXPECT_EQ(trace, (std::vector<ordered_json>{{{"event", "music"}, {"name", "music"}, {"volume", 0.0}, {"loop", false}},
                                              {{"event", "sound"}, {"name", "gold"}, {"volume", 0.0}}}));
}

TEST_F(AudioSourceTest, PausesHoldThePlace) {
  source->SetClip(Level("music", 0.4f, 3.0f));
  source->Play();
  frames(30);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  frames(30);
  // The 30 frames run during the pause are not counted, so the time stays where the first 30 left
  // it.
  EXPECT_FLOAT_EQ(source->time(), 0.5f);
  source->UnPause();
  frames(30);
  EXPECT_FLOAT_EQ(source->time(), 1.0f);

  engine.SetPaused(true);  // the app in the background
  frames(30);
  EXPECT_FLOAT_EQ(source->time(), 1.0f);
  engine.SetPaused(false);
  frames(30);
  EXPECT_FLOAT_EQ(source->time(), 1.5f);

  source->gameObject()->SetActive(false);
  // Only half of the 3 s clip has played, so it is deactivating the object that ends the playing.
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, TemplatesSetTheFieldsAndNameBadOnes) {
  RegisterAudioComponents();
  std::vector<std::string> errors;
  // Both libraries are shared by the whole process. They are emptied before loading and again at
  // the end, so no other test sees these sounds and templates.
  SoundLibrary::Get().Clear();
  ASSERT_TRUE(SoundLibrary::Get().LoadDirectory(std::filesystem::path(BR_CONTENT_DIR) / "sounds", errors));
  TemplateLibrary& templates = TemplateLibrary::Get();
  templates.Clear();
  templates.Add(nlohmann::json::parse(R"({"templates": [
      {"name": "Music", "components": [{"type": "AudioSource", "clip": "music_run", "volume": 0.5, "loop": true,
                                        "playOnAwake": true, "mute": false}]},
      {"name": "Effects", "components": [{"type": "AudioSource", "clip": "coin", "playOnAwake": false}]},
      {"name": "Bad", "components": [{"type": "AudioSource", "clip": "nope", "volume": 2, "lop": true}]}]})"),
                "sounds.json", errors);
  // Adding the Bad template raises no error here. Its fields are checked by Validate further down.
  ASSERT_EQ(errors, std::vector<std::string>{});

  AudioSource* music = templates.Instantiate("Music")->GetComponent<AudioSource>();
  // playOnAwake starts the music during Instantiate, with no frame run in between.
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(music->loop());
  EXPECT_EQ(music->clip(), SoundLibrary::Get().Get("music_run"));
  AudioSource* effects = templates.Instantiate("Effects")->GetComponent<AudioSource>();
  EXPECT_FALSE(effects->isPlaying());
  EXPECT_EQ(effects->volume(), 1.0f);
  EXPECT_EQ(trace, (std::vector<ordered_json>{
                       {{"event", "music"}, {"name", "music_run"}, {"volume", 0.5}, {"loop", true}}}));

  // Each message gives the path of the faulty value, with indexes counted from 0, so /templates/2
  // is the third template. The misspelt "lop" is reported and not silently skipped.
  EXPECT_EQ(templates.Validate(), (std::vector<std::string>{"sounds.json: /templates/2/components/0/clip: no sound named \"nope\"",
                                                            "sounds.json: /templates/2/components/0/volume: expected a volume from 0 to 1",
                                                            "sounds.json: /templates/2/components/0/lop: unknown field"}));
  templates.Clear();
  SoundLibrary::Get().Clear();
}

}  // namespace
