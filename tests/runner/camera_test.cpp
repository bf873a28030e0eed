// The game camera: the phases of a level, the follow's smoothing, the record view, shakes and the
// environment effects.
#include <gtest/gtest.h>

#include "runner/runner_world.h"

namespace {

using engine::vec3;
using GameCameraTest = test::RunnerWorld;

// Steps a runner world and compares the camera's offset from the runner, and its rotation, with
// the camera's own settings for each phase. Most expected values are read from those fields, so
// retuning them seldom touches the tests. A phase call sets the target offset, and the following
// frames move the camera towards it, so checks made before a step test the immediate effect and
// later ones the smoothing.
vec3 offset(const game::CameraManager* cam, const game::InputMove* runner) {
  return cam->transform().position() - runner->transform().position();
}

TEST_F(GameCameraTest, TheStartViewIsPlacedAtOnceAndTheTapGlidesToTheRunViewInAboutASecond) {
  runner->Character_Kinematic(true);
  runner->Game_Start();
  camera->Show_StartGame();
  EXPECT_NEAR(glm::length(offset(camera, runner) - camera->distanceStart), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::length(camera->transform().eulerAngles() - camera->tempRota), 0.0f, 0.01f);
  step();

  runner->State_Run();
  camera->Show_RunGame();
  step();
  // The distance between the two views serves as the scale: after one frame more than 90 % of it
  // must remain, after a second less than 10 %, lag aside.
  float gap = glm::length(camera->distanceRun - camera->distanceStart);
  EXPECT_GT(glm::length(offset(camera, runner) - camera->distanceRun), 0.9f * gap);  // no jump
  // Across and up the glide is over within about a second; along the track, following a target
  // that runs at 5 keeps the smoothing a steady 5 x smoothing time behind.
  seconds(1.0);
  // Here speed acts as the smoothing time. With 0.2, for example, the camera would trail a runner
  // moving at 5 by one unit, hence the negative z.
  vec3 lag(0.0f, 0.0f, -5.0f * camera->speed);
  EXPECT_LT(glm::length(offset(camera, runner) - camera->distanceRun - lag), 0.1f * gap);
  seconds(2.0);
  EXPECT_NEAR(glm::length(offset(camera, runner) - camera->distanceRun - lag), 0.0f, 0.05f);
  EXPECT_NEAR(glm::length(camera->transform().eulerAngles() - camera->rotaRun), 0.0f, 0.01f);
}

TEST_F(GameCameraTest, TheRecordViewFollowsTheTargetExactlyEvenDuringAShake) {
  startRun();
  camera->VideoRecord_ON();
  camera->ShakeCamera(0.5f);
  for (int i = 0; i < 20; ++i) {
    step();
    EXPECT_NEAR(glm::length(offset(camera, runner) - camera->distanceVideo), 0.0f, 1e-4f) << "frame " << i;
  }
  // Confirms that the shake lasted through all twenty frames, without which the loop would not
  // have tested one.
  EXPECT_TRUE(camera->isShake);
  // Angles read back between 0 and 360, so a negative yaw returns a full turn higher: -30 becomes
  // 330.
  EXPECT_NEAR(glm::length(camera->transform().eulerAngles() - camera->rotaVideo - vec3(0, 360, 0)), 0.0f, 0.01f);

  camera->VideoRecord_OFF();
  EXPECT_EQ(camera->distance, camera->distanceRun);
  EXPECT_NEAR(glm::length(camera->transform().eulerAngles() - vec3(25, 0, 0)), 0.0f, 0.01f);
}

TEST_F(GameCameraTest, AShakeHoldsTheFollowForItsDurationThenEnds) {
  runner->Character_Kinematic(true);
  runner->Game_Start();
  camera->Show_StartGame();
  step();
  vec3 rest = camera->transform().position();
  camera->ShakeCamera(0.3f);
  float most = 0.0f;
  for (int i = 0; i < 12; ++i) {
    step();
    most = std::max(most, std::fabs(camera->transform().position().y - rest.y));
    EXPECT_NEAR(camera->transform().position().x, rest.x, 1e-5f);
  }
  EXPECT_GT(most, 0.0f);
  // Twelve steps of at most one magnitude each cannot exceed 12, so 15 leaves a margin.
  EXPECT_LT(most, 15 * camera->magnitude);  // one step moves it at most `magnitude`
  ASSERT_TRUE(runUntil([&] { return !camera->isShake; }, 1.0));
  EXPECT_EQ(camera->elapsed, 0.0f);
  seconds(2.0);  // the follow takes over again
  EXPECT_NEAR(glm::length(camera->transform().position() - rest), 0.0f, 0.01f);
}

TEST_F(GameCameraTest, ABoostMovesAboveTheRunnerAndADeathKeepsThatOffsetButHidesTheEffect) {
  startRun();
  runner->Booster_Speed(5.0f);
  EXPECT_EQ(camera->distance, camera->distanceRunBooster);
  EXPECT_TRUE(camera->envi_fx_Fly_Booster->activeSelf());
  // One second into a boost of five, so the death comes while it is still active.
  seconds(1.0);
  runner->Character_Die();
  EXPECT_FALSE(camera->envi_fx_Fly_Booster->activeSelf());
  EXPECT_FALSE(camera->envi_fx_Fly->activeSelf());
  EXPECT_EQ(camera->distance, camera->distanceRunBooster);
}

TEST_F(GameCameraTest, TheEndViewPullsBackAndTiltsToTheEndRotation) {
  startRun();
  seconds(1.0);
  runner->isEndGame = true;
  camera->Show_EndGame();
  EXPECT_EQ(camera->distance, camera->distanceEnd);
  seconds(camera->_timeEnd + 0.2);
  EXPECT_NEAR(glm::length(camera->transform().eulerAngles() - camera->rotaEnd), 0.0f, 0.5f);
  seconds(4.0);
  // No lag term is needed as in the run view, since the runner is expected to stand still by now.
  EXPECT_NEAR(glm::length(offset(camera, runner) - camera->distanceEnd), 0.0f, 0.05f);
}

}  // namespace
