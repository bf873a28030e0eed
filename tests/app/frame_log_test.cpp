// The slow-frame log: with BR_FRAME_LOG=<ms> every frame over it is one line saying where its time
// went and what the renderer sent; a value that is no number is named and the run goes on unlogged.
#include <gtest/gtest.h>

#include <regex>

#include "support/EnvScope.h"
#include "support/Harness.h"

namespace {

TEST(FrameLog, LogsEveryFrameOverTheThresholdAndNamesABadValue) {
  struct Case {
    const char* value;
    bool logs;
    const char* message;
    const char* seconds;  // play starts once the loading screen is gone: after 3 s, or more on a loaded machine
  };
  for (const Case& c : {Case{"0", true, "", "8"}, Case{"fast", false, "BR_FRAME_LOG=fast is not a number of milliseconds", "2"}}) {
    test::EnvScope env({{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}, {"BR_FRAME_LOG", c.value}});
    test::TempDir dir;
    auto r = test::RunGame({"--data-dir", dir.path().string(), "--seconds", c.seconds});
    if (r.status != 0 && r.err.find("OpenGL ES") != std::string::npos) GTEST_SKIP() << r.err;
    ASSERT_EQ(r.status, 0) << c.value << ": " << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.value << ": " << r.err;
    const std::regex play(R"(slow frame [0-9]+ at [0-9.]+ s: [0-9.]+ ms \(logic and layout [-0-9.]+, swap [0-9.]+, views [0-9.]+, 2D [0-9.]+, present [0-9.]+\); [0-9]+ views, [0-9]+ draws)");
    const std::regex loading(R"(slow frame [0-9]+ at [0-9.]+ s \(loading\): )");
    EXPECT_EQ(std::regex_search(r.err, play), c.logs) << c.value << ": a frame of play";
    EXPECT_EQ(std::regex_search(r.err, loading), c.logs) << c.value << ": a frame of the loading screen";
  }
}

}  // namespace
