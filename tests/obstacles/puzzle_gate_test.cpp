// Puzzle gates and TNT: the first-meeting cinematic and its timing, the plain opening, the reset when
// taken from the pool again, and the charge that always kills and is met afresh next time.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/store/Store.h"
#include "obstacle_world.h"
#include "obstacles/Puzzle_Gate.h"
#include "obstacles/Puzzle_Tnt.h"

using game::Puzzle_Gate;
using game::Puzzle_Tnt;

namespace {

class GateTest : public test::ObstacleWorld {
 protected:
  void SetUp() override {
    ObstacleWorld::SetUp();
    gate = spawn("Puzzle_Gate")->GetComponent<Puzzle_Gate>();
    ASSERT_NE(gate, nullptr);
    ASSERT_TRUE(gate->transTnt && gate->hitBox && gate->animTNT && gate->gateL && gate->gateR);
  }
  float buttonHeight() const { return gate->transTnt->localPosition().y; }
  std::string gateState() const { return gate->animTNT->GetCurrentState(); }

  Puzzle_Gate* gate = nullptr;
  int takes = 0;
};

TEST_F(GateTest, FirstMeetingPlaysTheWholeCinematicThenLetsTheRunnerGo) {
  runner->isEndGame = true;  // the runner stopped in front of the gate
  runner->isEye = true;
  gate->Hit([&] { ++takes; }, true);
  EXPECT_EQ(takes, 1);
  EXPECT_TRUE(gate->isHit);
  EXPECT_FALSE(runner->isEye);
  EXPECT_FALSE(gate->hitBox->enabled());

  runSeconds(1.45);
  EXPECT_FLOAT_EQ(buttonHeight(), Puzzle_Gate::kButtonHeight);
  runSeconds(0.1);  // 1.55 s: the button is kicked down
  EXPECT_NEAR(buttonHeight(), Puzzle_Gate::kButtonHeight - 0.1f, 1e-5f);
  EXPECT_EQ(gateState(), "Closed");
  runSeconds(0.2);  // 1.75 s: the gate opens
  EXPECT_EQ(gateState(), "Open");
  runSeconds(3.4);  // 5.15 s
  EXPECT_TRUE(runner->isEndGame);
  runSeconds(0.1);  // 5.25 s: 1.5 + 0.2 + 1.5 + 2
  EXPECT_FALSE(runner->isEndGame);
  EXPECT_EQ(takes, 1);
}

TEST_F(GateTest, MetAgainItJustOpensWhileTheRunnerRuns) {
  gate->Hit([&] { ++takes; }, false);
  EXPECT_EQ(takes, 0);
  EXPECT_FALSE(gate->isHit);
  EXPECT_FALSE(gate->hitBox->enabled());
  EXPECT_NEAR(buttonHeight(), Puzzle_Gate::kButtonHeight - 0.1f, 1e-5f);
  EXPECT_EQ(gateState(), "Open");
  runSeconds(1.0);
  EXPECT_NE(gate->gateL->localRotation(), engine::quat(1, 0, 0, 0));  // the leaves swung
  runSeconds(5.0);
  EXPECT_FALSE(runner->isEndGame);
}

TEST_F(GateTest, TakenFromThePoolAgainItStandsClosed) {
  gate->Hit([&] { ++takes; }, true);
  runSeconds(6.0);
  gate->gameObject()->SetActive(false);
  gate->gameObject()->SetActive(true);
  EXPECT_TRUE(gate->hitBox->enabled());
  EXPECT_FALSE(gate->isHit);
  EXPECT_FLOAT_EQ(buttonHeight(), Puzzle_Gate::kButtonHeight);
  runSeconds(0.1);
  EXPECT_EQ(gateState(), "Closed");
  for (engine::Transform* leaf : {gate->gateL.get(), gate->gateR.get()}) {
    engine::vec3 e = leaf->localEulerAngles();
    EXPECT_NEAR(glm::length(e), 0.0f, 1e-3f);
  }
}

class TntTest : public test::ObstacleWorld {
 protected:
  void SetUp() override {
    ObstacleWorld::SetUp();
    tnt = spawn("Puzzle_Tnt")->GetComponent<Puzzle_Tnt>();
    ASSERT_NE(tnt, nullptr);
    ASSERT_TRUE(tnt->objTnt && tnt->transTnt && tnt->animTNT);
    engine::Store::SetInt(tnt->gameObject()->name(), 1);  // the runner noted the meeting
  }
  Puzzle_Tnt* tnt = nullptr;
};

TEST_F(TntTest, AlwaysKillsAndCountsAsAFirstMeetingAgain) {
  for (bool isVideo : {true, false}) {
    SCOPED_TRACE(isVideo ? "first meeting" : "met before");
    engine::Store::SetInt(tnt->gameObject()->name(), 1);
    runner->State_Run();  // a runner in the level, as after the tap or a revive: only such a one can die
    runner->isEndGame = false;
    runner->isEye = false;
    int takes = 0;
    float rest = tnt->transTnt->localPosition().y;
    tnt->Hit([&] { ++takes; }, isVideo);
    EXPECT_EQ(takes, 1);
    EXPECT_TRUE(runner->isEye);
    runSeconds(1.6);
    EXPECT_NEAR(tnt->transTnt->localPosition().y, rest - 0.1f, 1e-5f);
    runSeconds(0.35);  // 1.95 s: the fuse burns, the button is back up
    EXPECT_EQ(tnt->animTNT->GetCurrentState(), "Fuse");
    EXPECT_NEAR(tnt->transTnt->localPosition().y, rest, 1e-5f);
    runSeconds(2.0);  // the fuse ends at 2.9 s; the charge waits 1.5 s more
    EXPECT_TRUE(tnt->objTnt->activeSelf());
    EXPECT_FALSE(runner->isEndGame);
    runSeconds(0.8);
    EXPECT_FALSE(tnt->objTnt->activeSelf());
    EXPECT_TRUE(runner->isEndGame);  // dead
    EXPECT_FALSE(engine::Store::HasKey(tnt->gameObject()->name()));

    // Back from the pool for the next try.
    tnt->gameObject()->SetActive(false);
    tnt->gameObject()->SetActive(true);
    EXPECT_TRUE(tnt->objTnt->activeSelf());
    EXPECT_FALSE(tnt->isHit);
  }
}

}  // namespace
