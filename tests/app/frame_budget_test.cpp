// The frame budget logged when the window closes: the worst frame of play and the frames over
// 16.7 ms, without the frames of the loading screen.
#include <gtest/gtest.h>

#include <regex>

#include "app/FrameBudget.h"
#include "support/EnvScope.h"
#include "support/Harness.h"

namespace {

TEST(FrameBudget, NamesTheWorstFrameAndCountsTheFramesOverBudget) {
  app::FrameBudget budget;
  EXPECT_EQ(budget.Summary(), "worst frame of play: none, the run ended on the loading screen");
  budget.Add(5.0, 1.0);
  budget.Add(20.25, 2.0);
  budget.Add(16.6, 3.0);
  budget.Add(17.0, 4.0);
  EXPECT_EQ(budget.Summary(), "worst frame of play: 20.2 ms of work, at 2.0 s; 2 of 4 frames over 16.7 ms");
}

TEST(FrameBudget, TheWindowLogsTheWorstFrameOfPlayNotOfTheLoadingScreen) {
  test::EnvScope env({{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}});
  test::TempDir dir;
  auto r = test::RunGame({"--data-dir", dir.path().string(), "--seconds", "8"});
  if (r.status != 0 && r.err.find("OpenGL ES") != std::string::npos) GTEST_SKIP() << r.err;
  ASSERT_EQ(r.status, 0) << r.err;
  std::smatch m;
  const std::regex line(R"(worst frame of play: ([0-9.]+) ms of work, at ([0-9.]+) s; ([0-9]+) of ([0-9]+) frames over 16.7 ms)");
  ASSERT_TRUE(std::regex_search(r.err, m, line)) << r.err;
  // The loading screen counts a hundred steps of 0.02 s and then fades: play starts after 2 s at least.
  EXPECT_GE(std::stod(m[2]), 2.0) << m[0];
  EXPECT_LE(std::stoi(m[3]), std::stoi(m[4]));
  EXPECT_GT(std::stoi(m[4]), 0);
  EXPECT_LT(std::stoi(m[4]), 6 * 60) << "fewer frames of play than frames of the whole run";
}

}  // namespace
