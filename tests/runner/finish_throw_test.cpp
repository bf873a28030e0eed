// The finish as the first authored level lays it out: the ramp's throw carries the runner over the gap
// into the end structure, which takes the carried wood and ends the level in the win.
#include <gtest/gtest.h>

#include "island/House.h"
#include "runner/runner_world.h"

namespace {

using engine::vec3;
using FinishThrowTest = test::RunnerWorld;

TEST_F(FinishThrowTest, TheRampThrowsTheRunnerOverTheGapIntoTheStructureWhichBuildsAndEndsInADance) {
  data->playerData.buildComplete = {{game::ID::House_1, 0, 0}};
  data->dicPrefab[game::ID::House_1] = {game::ID::House_1, "House_1", nullptr};
  // The road stops short of the end piece, as in the layouts: a fall there would be a miss.
  engine::DestroyImmediate(road);
  box("Road", vec3(0, -0.5f, 52), vec3(8, 1, 104));
  auto& lib = engine::TemplateLibrary::Get();
  lib.Instantiate("Puzzle_Complete", vec3(0, 0, 100), engine::quat(1, 0, 0, 0));
  engine::GameObject* end = lib.Instantiate("End_House", vec3(0, 0, 114), engine::quat(1, 0, 0, 0));
  game::House* house = end->GetComponentInChildren<game::House>();
  ASSERT_TRUE(house && house->transHouse);

  startRun();
  flow->valueWood = 6;
  ASSERT_TRUE(runUntil([&] { return runner->isEndGame; }, 25.0));
  EXPECT_NEAR(runnerPos().z, 100.0f, 1.0f);
  ASSERT_TRUE(runUntil([&] { return house->autoBuild; }, 2.0)) << "the throw missed the structure";
  EXPECT_GT(runnerPos().y, 0.5f);  // hit in flight, above the gap

  ASSERT_TRUE(runUntil([&] { return state() == "Win"; }, 6.0 * house->timeBuild + 1.0));
  EXPECT_EQ(data->playerData.buildComplete.front().block, 6);
  EXPECT_EQ(flow->valueWood, 0);
  seconds(2.0);
  // It dances on the end piece in front of the structure, facing the camera.
  EXPECT_NEAR(runnerPos().y, 0.0f, 0.1f);
  EXPECT_GT(runnerPos().z, 114.0f);
  EXPECT_NEAR(runner->transform().eulerAngles().y, 180.0f, 0.01f);
}

}  // namespace
