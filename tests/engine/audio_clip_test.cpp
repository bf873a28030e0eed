// Clips made after they are handed out: made once, by whoever asks first, and playable before they are made.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"

using namespace engine;

namespace {

// A clip whose making takes a while and is counted.
ClipPtr SlowClip(std::atomic<int>& makes, std::vector<float> samples) {
  return std::make_shared<AudioClip>("slow", [&makes, samples] {
    ++makes;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return samples;
  });
}

TEST(AudioClip, ThreadsAskingAtOnceShareOneMaking) {
  std::atomic<int> makes = 0;
  ClipPtr clip = SlowClip(makes, {0.1f, 0.2f, 0.3f});
  EXPECT_FALSE(clip->made());
  std::vector<const std::vector<int16_t>*> seen(8);
  {
    std::vector<std::jthread> askers;
    for (auto& s : seen) askers.emplace_back([&clip, &s] { s = &clip->samples(); });
  }
  EXPECT_EQ(makes, 1);
  EXPECT_TRUE(clip->made());
  for (const auto* s : seen) EXPECT_EQ(s, &clip->samples());
  ASSERT_EQ(clip->samples().size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(clip->at(i), 0.1f * static_cast<float>(i + 1), kAudioSampleUnit) << i;
}

TEST(AudioClip, SamplesAreKeptToTheDevicesResolutionAndClipped) {
  AudioClip clip("edges", std::vector<float>{-2.0f, -1.0f, -0.5f, 0.0f, 0.25f, 1.0f, 3.0f});
  EXPECT_EQ(clip.samples(), (std::vector<int16_t>{-32767, -32767, -16384, 0, 8192, 32767, 32767}));
  EXPECT_FLOAT_EQ(clip.at(5), 1.0f);
}

TEST(AudioClip, APlayBeforeTheMakingPlaysTheWholeClip) {
  std::atomic<int> makes = 0;
  ClipPtr clip = SlowClip(makes, std::vector<float>(100, 0.25f));
  Mixer mixer;
  const Mixer::Id voice = mixer.Play(mixer.OpenChannel(), clip, 1.0f, false);
  ASSERT_NE(voice, 0u);
  EXPECT_EQ(makes, 1);
  std::vector<float> out(2 * 120);
  mixer.Mix(out.data(), 120);
  // The first sample is already heard, and the clip ends after its 100.
  EXPECT_GT(out[0], 0.2f);
  EXPECT_GT(out[2 * 99], 0.2f);
  EXPECT_EQ(out[2 * 100], 0.0f);
  EXPECT_FALSE(mixer.IsActive(voice));
}

}  // namespace
