// The runner's controller: steering and lean, bounds, the shop freeze, tree stops, boosts and shots.
#include <gtest/gtest.h>

#include "runner/runner_world.h"

namespace {

using test::RunnerWorld;
using ControllerTest = RunnerWorld;

TEST_F(ControllerTest, SmokeRuns) {
  startRun();
  float z0 = runnerPos().z;
  seconds(1.0);
  EXPECT_NEAR(runnerPos().z - z0, 5.0f, 0.2f);
  EXPECT_NEAR(runnerPos().y, 0.0f, 0.05f);
  EXPECT_EQ(state(), "Run");
}

}  // namespace
