// The runner's controller: running, steering and lean, bounds, the shop freeze, tree stops, boosts and
// automatic shots.
#include <gtest/gtest.h>

#include "obstacles/BulletPlayer.h"
#include "engine/scene/Template.h"
#include "obstacles/PuzzleCube.h"
#include "runner/runner_world.h"
#include "shop/ShopManager.h"

namespace {

using engine::vec3;
using ControllerTest = test::RunnerWorld;

TEST_F(ControllerTest, WaitsFacingTheCameraThenRunsForwardOnTheRoad) {
  runner->Character_Kinematic(true);
  runner->SetPlayer(game::PlayMode::Normal, 5.0f);
  runner->Game_Start();
  seconds(0.5);
  EXPECT_TRUE(runner->isStartGame());
  EXPECT_NEAR(runnerPos().z, 0.0f, 1e-3f);
  EXPECT_NEAR(runner->transform().eulerAngles().y, 180.0f, 0.01f);
  EXPECT_NEAR(runner->transform().localScale().x, 0.7f, 1e-5f);
  EXPECT_EQ(state(), "Idle");

  runner->State_Run();
  seconds(2.0);
  EXPECT_NEAR(runnerPos().z, 10.0f, 0.2f);
  EXPECT_NEAR(runnerPos().y, 0.0f, 0.05f);  // gravity keeps it on the road
  EXPECT_NEAR(runner->transform().eulerAngles().y, 0.0f, 0.01f);
  EXPECT_EQ(state(), "Run");
}

TEST_F(ControllerTest, AQuarterScreenDragInOneFrameMovesAboutTwoHundredthsAndSaturatesTheLean) {
  startRun();
  runner->speedMove = 5.0f;  // the default steering factor (the authored runner steers harder)
  seconds(0.5);              // the smoothed frame time settles at 1/60
  press(0.5f);
  step();
  float x0 = runnerPos().x;
  moveTo(0.75f);
  step();
  EXPECT_NEAR(runnerPos().x - x0, 0.25f * 5.0f / 60.0f, 1e-3f);
  // Saturated at 30, then one frame of the return (50 degrees a second).
  EXPECT_NEAR(runner->angel, 30.0f - 50.0f / 60.0f, 1e-3f);
  EXPECT_NEAR(runner->model->localEulerAngles().y, runner->angel, 0.01f);

  seconds(1.0);  // held still: the lean comes back to upright
  EXPECT_EQ(runner->angel, 0.0f);
}

TEST_F(ControllerTest, SteeringNeverLeavesTheTrackAndIsPulledBackInsideMaxX) {
  startRun();
  runner->speedMove = 600.0f;  // one drag frame would throw it far out
  struct Case {
    float to;
    float side;
  };
  for (Case c : {Case{0.95f, 1.0f}, Case{0.05f, -1.0f}}) {
    press(0.5f);
    step();
    moveTo(c.to);
    step();
    EXPECT_NEAR(runnerPos().x, 1.8f * c.side, 1e-4f) << "dragged to " << c.to;
    release(c.to);
    step();
    EXPECT_NEAR(runnerPos().x, runner->maxX * c.side, 1e-4f) << "the frame after";
  }
}

TEST_F(ControllerTest, NothingMovesWhileTheShopIsOpen) {
  startRun();
  auto* shop = holder->AddComponent<game::ShopManager>();
  game::ShopManager::Ins = shop;
  shop->isShowShop = true;
  vec3 before = runnerPos();
  press(0.5f);
  step();
  moveTo(0.9f);
  seconds(1.0);
  EXPECT_NEAR(runnerPos().x, before.x, 1e-4f);
  EXPECT_NEAR(runnerPos().z, before.z, 1e-4f);
  game::ShopManager::Ins = nullptr;
}

// A tree block whose near face stands `gap` ahead of the runner's feet, with or without a gold pickup
// in between.
TEST_F(ControllerTest, ATreeBlockStopsTheRunnerOnlyWithinTheRayLength) {
  struct Case {
    float gap;
    bool goldInFront;
    bool stops;
  };
  for (Case c : {Case{0.9f, false, true}, Case{1.1f, false, false}, Case{0.9f, true, true}}) {
    SCOPED_TRACE(testing::Message() << "gap " << c.gap << (c.goldInFront ? " behind gold" : ""));
    startRun();
    engine::GameObject* tree = box("Tree", runnerPos() + vec3(0, 0.75f, c.gap + 0.5f), vec3(1.0f, 1.5f, 1.0f), "Puzzle_Cube");
    auto* cube = tree->AddComponent<game::PuzzleCube>();
    engine::GameObject* gold = c.goldInFront ? box("Gold", runnerPos() + vec3(0, 0.7f, 0.6f), vec3(0.4f), "Untagged", true) : nullptr;
    step(2);
    EXPECT_EQ(runner->speedVerti == 0.0f, c.stops);
    EXPECT_EQ(runner->tree.get() == cube, c.stops);
    if (c.stops) {
      EXPECT_EQ(runner->speedMove, 0.0f);
      EXPECT_EQ(state(), "Push");
    }
    engine::DestroyImmediate(tree);
    if (gold) engine::DestroyImmediate(gold);
  }
}

// A block reaching the track's edge, and a finger holding the runner against that edge: its body
// runs into the block beside the ray, and it must chop its way through rather than stand there.
TEST_F(ControllerTest, ATreeBlockAtTheTracksEdgeIsChoppedWhenTheBodyRunsIntoIt) {
  startRun();
  const vec3 start = runnerPos();
  engine::GameObject* block = engine::TemplateLibrary::Get().Instantiate("Tree_Block");
  block->transform().SetPosition(vec3(1.0f, 0.0f, start.z + 4.0f));
  press(0.5f);
  step();
  for (int f = 0; f < 20; ++f) {
    moveTo(0.5f + 0.05f * static_cast<float>(f + 1));
    step();
  }
  ASSERT_GT(runnerPos().x, runner->maxX - 0.05f) << "held at the edge";
  EXPECT_TRUE(runUntil([&] { return !block->activeSelf(); }, 10.0)) << "the block was never chopped; the runner stands at z "
                                                                  << runnerPos().z - start.z;
  seconds(1.0);
  EXPECT_GT(runnerPos().z, start.z + 6.0f) << "and runs on past it";
  release(1.0f);
  engine::DestroyImmediate(block);
}

TEST_F(ControllerTest, ABoosterRunsAtDoubleSpeedForThreeSecondsThenSettlesBack) {
  startRun(game::PlayMode::Normal, 5.0f);
  runner->Booster_Speed(5.0f);
  EXPECT_FLOAT_EQ(runner->speedVerti, 10.0f);
  seconds(2.9);
  EXPECT_FLOAT_EQ(runner->speedVerti, 10.0f);
  seconds(0.2);
  EXPECT_LT(runner->speedVerti, 10.0f);
  seconds(1.0);
  EXPECT_NEAR(runner->speedVerti, 5.0f, 0.1f);
}

TEST_F(ControllerTest, ASecondBoosterStartsFromTheFirstOnesBoostedSpeed) {
  startRun(game::PlayMode::Normal, 5.0f);
  runner->Booster_Speed(5.0f);
  seconds(1.0);
  runner->Booster_Speed(5.0f);
  EXPECT_FLOAT_EQ(runner->speedVerti, 15.0f);
  seconds(4.5);
  EXPECT_NEAR(runner->speedVerti, 10.0f, 0.1f);  // back to the second one's base only
}

TEST_F(ControllerTest, TheShootingModeFiresOneArrowPerAttackSpeedAfterTheTapOnly) {
  auto arrows = [] {
    int n = 0;
    engine::Engine::Get().ForEachComponent([&](engine::Component* c) {
      if (auto* b = dynamic_cast<game::BulletPlayer*>(c); b && b->isActiveAndEnabled()) ++n;
    });
    return n;
  };
  runner->Character_Kinematic(true);
  runner->SetPlayer(game::PlayMode::Run_Hit, 6.0f);
  runner->Game_Start();
  seconds(2.0);
  EXPECT_EQ(arrows(), 0);  // waiting on the start line

  runner->State_Run();
  step();
  EXPECT_EQ(arrows(), 1);
  EXPECT_EQ(state(), "RunShot");
  seconds(runner->attackSpeed * 3 - 0.05);
  EXPECT_EQ(arrows(), 3);
}

}  // namespace
