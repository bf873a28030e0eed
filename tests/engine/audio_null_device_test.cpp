// Without a sound card the mixer is moved on instead of mixed: voices must end, loop, pause and fade
// at the same game time as when their samples are made.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"

using namespace engine;

namespace {

ClipPtr Clip(size_t samples, float level = 0.5f) {
  return std::make_shared<AudioClip>("test", std::vector<float>(samples, level));
}

TEST(NullAudioDevice, AVoiceEndsWhenItsClipsLengthHasPassed) {
  struct Case {
    float frameSeconds;
    int endsOnFrame;
  };
  // A quarter of a second: 15 frames at 60 Hz, 36 at 144 Hz, and the third of three long frames.
  for (Case c : {Case{1.0f / 60.0f, 15}, Case{1.0f / 144.0f, 36}, Case{0.1f, 3}}) {
    auto mixer = std::make_shared<Mixer>();
    auto device = MakeNullAudioDevice(mixer);
    const Mixer::Id channel = mixer->OpenChannel();
    const Mixer::Id once = mixer->Play(channel, Clip(kAudioSampleRate / 4), 1.0f, false);
    const Mixer::Id looped = mixer->Play(channel, Clip(kAudioSampleRate / 7), 1.0f, true);
    int frame = 0;
    while (mixer->IsActive(once) && frame < 1000) {
      device->Advance(c.frameSeconds);
      ++frame;
      if (mixer->IsActive(once)) {
        EXPECT_NEAR(mixer->Position(once), frame * c.frameSeconds, 1.0 / kAudioSampleRate) << c.frameSeconds;
      }
    }
    EXPECT_EQ(frame, c.endsOnFrame) << c.frameSeconds;
    EXPECT_TRUE(mixer->IsActive(looped));
    EXPECT_NEAR(mixer->Position(looped), std::fmod(frame * c.frameSeconds, 1.0 / 7), 2.0 / kAudioSampleRate)
        << c.frameSeconds;

    // In the background nothing moves.
    const double held = mixer->Position(looped);
    device->SetPaused(true);
    device->Advance(c.frameSeconds);
    EXPECT_EQ(mixer->Position(looped), held);
    device->SetPaused(false);
    device->Advance(c.frameSeconds);
    EXPECT_GT(mixer->Position(looped), held);
  }
}

// Two mixers given the same calls, one mixed and one only moved on, must agree on every voice and
// then make the same samples: same places, same ends, same gains mid-fade.
TEST(MixerAdvance, LeavesEveryVoiceAsMixingWould) {
  Mixer mixed, advanced;
  auto both = [&](const std::function<void(Mixer&)>& call) {
    call(mixed);
    call(advanced);
  };
  auto step = [&](int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    mixed.Mix(out.data(), frames);
    advanced.Advance(frames);
  };
  Mixer::Id a = 0, b = 0;  // ids come out the same on both
  both([&](Mixer& m) { a = m.OpenChannel(); });
  both([&](Mixer& m) { b = m.OpenChannel(); });
  std::vector<Mixer::Id> voices;
  both([&](Mixer& m) {
    voices = {m.Play(a, Clip(1000), 1.0f, false),  // ends mid-step
              m.Play(a, Clip(300, 0.2f), 0.7f, true),  // wraps several times a step
              m.Play(b, Clip(5000, 0.3f), 1.0f, false),  // paused for a while, faded, stopped
              m.Play(b, Clip(777, 0.1f), 0.5f, true)};  // loses its loop
  });
  auto expectSame = [&](const char* when) {
    for (Mixer::Id v : voices) {
      EXPECT_EQ(mixed.IsActive(v), advanced.IsActive(v)) << when << " voice " << v;
      EXPECT_EQ(mixed.Position(v), advanced.Position(v)) << when << " voice " << v;
    }
    EXPECT_EQ(mixed.ActiveVoices(a), advanced.ActiveVoices(a)) << when;
    EXPECT_EQ(mixed.ActiveVoices(b), advanced.ActiveVoices(b)) << when;
  };

  step(735);
  expectSame("first step");
  step(735);
  expectSame("a one-shot ended");
  both([&](Mixer& m) { m.SetChannelPaused(b, true); });
  step(1000);
  expectSame("paused");
  both([&](Mixer& m) {
    m.SetChannelPaused(b, false);
    m.SetChannelGain(b, 0.25f);
    m.SetMasterVolume(0.8f);
  });
  step(100);  // shorter than the gain ramp
  expectSame("mid-ramp");
  both([&](Mixer& m) {
    m.SetLoop(voices[3], false);
    m.Stop(voices[2]);
  });
  step(2000);
  expectSame("stopped and unlooped");

  std::vector<float> fromMixed(1200), fromAdvanced(1200);
  mixed.Mix(fromMixed.data(), 600);
  advanced.Mix(fromAdvanced.data(), 600);
  EXPECT_EQ(fromMixed, fromAdvanced);
  expectSame("the end");
}

}  // namespace
