// The SDL backend, run through SDL's file-writing driver: the mix reaches the device as 16-bit stereo.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <thread>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/Synth.h"
#include "support/Harness.h"

using namespace engine;
using namespace engine::synth;

namespace {

TEST(AudioDevice, SdlDevicePlaysTheMix) {
  test::TempDir dir;
  const auto file = dir.path() / "out.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);

  Tone sine;
  sine.wave = Wave::Sine;
  sine.frequency = 441.0f;
  sine.duration = 1.0f;
  sine.envelope = Envelope{0.0f, 0.0f, 1.0f, 0.0f};
  sine.volume = 0.5f;
  auto clip = std::make_shared<AudioClip>("sine", RenderEffect({sine}, 1));

  auto mixer = std::make_shared<Mixer>();
  const Mixer::Id voice = mixer->Play(mixer->OpenChannel(), clip, 1.0f, true);
  std::string why;
  auto device = OpenSdlAudioDevice(mixer, &why);
  ASSERT_TRUE(device) << why;
  device->SetPaused(false);
  // The driver writes in real time, silence while the device is still paused (how long depends on the
  // machine's load); a quarter of a second of the mix after that silence is plenty to measure.
  const size_t measured = static_cast<size_t>(kAudioSampleRate / 4) * 2;  // 16-bit stereo samples
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  std::vector<int16_t> samples;
  size_t first = 0;
  for (;;) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    samples.resize(bytes.size() / sizeof(int16_t));
    if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(int16_t));
    first = 0;
    while (first < samples.size() && samples[first] == 0) ++first;
    first -= first % 2;
    if (samples.size() >= first + measured || std::chrono::steady_clock::now() >= giveUp) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  device.reset();
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");

  ASSERT_GE(samples.size(), first + measured) << "the driver wrote too little of the mix";
  double left = 0.0;
  size_t unequal = 0;
  for (size_t i = first; i < first + measured; i += 2) {
    unequal += samples[i] != samples[i + 1];
    left += std::pow(samples[i] / 32767.0, 2);
  }
  EXPECT_EQ(unequal, 0u);
  EXPECT_NEAR(std::sqrt(left / (measured / 2)), 0.3536, 0.003);
  EXPECT_GT(mixer->Position(voice), 0.0);  // the device's pulls moved the voice along
}

// The device opens on its own thread; until then, and for good when none opens, voices keep game time.
TEST(AudioDevice, BackgroundOpenKeepsGameTimeWhenNoDeviceOpens) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  auto mixer = std::make_shared<Mixer>();
  auto device = OpenSdlAudioDeviceInBackground(mixer);
  auto clip = std::make_shared<AudioClip>("level", std::vector<float>(kAudioSampleRate / 4, 0.5f));
  const Mixer::Id voice = mixer->Play(mixer->OpenChannel(), clip, 1.0f, false);
  for (int frame = 0; frame < 14; ++frame) device->Advance(1.0f / 60.0f);
  EXPECT_TRUE(mixer->IsActive(voice));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the open has failed by now
  device->Advance(1.0f / 60.0f);
  EXPECT_FALSE(mixer->IsActive(voice));
  device.reset();
  unsetenv("SDL_AUDIODRIVER");
}

// Taken over in the background the device keeps the pause it was given and then pulls the mix itself.
TEST(AudioDevice, BackgroundOpenTakesOverAndKeepsThePause) {
  test::TempDir dir;
  const auto file = dir.path() / "out.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  auto mixer = std::make_shared<Mixer>();
  auto clip = std::make_shared<AudioClip>("level", std::vector<float>(kAudioSampleRate, 0.5f));
  const Mixer::Id voice = mixer->Play(mixer->OpenChannel(), clip, 1.0f, true);
  auto device = OpenSdlAudioDeviceInBackground(mixer);
  device->SetPaused(true);
  auto waitFor = [&](const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < giveUp) {
      device->Advance(0.0f);  // no game time passes: only the SDL device can move the voice
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return done();
  };
  EXPECT_TRUE(waitFor([&] { return std::filesystem::exists(file); }));
  device->Advance(0.0f);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(mixer->Position(voice), 0.0);
  device->SetPaused(false);
  EXPECT_TRUE(waitFor([&] { return mixer->Position(voice) > 0.0; }));
  device.reset();
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
}

}  // namespace
