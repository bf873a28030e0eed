// The boss end of the runner: it takes the charge, throws it along an arc onto the boss in slow motion
// and calls the boss back when it explodes.
#include <gtest/gtest.h>

#include "runner/runner_world.h"

namespace {

using engine::vec3;
using BossHandoverTest = test::RunnerWorld;

TEST_F(BossHandoverTest, TheChargeFliesAnArcOntoTheBossAndTheCallbackRunsWhenItLands) {
  startRun();
  seconds(0.5);
  engine::GameObject* boss = engine::GameObject::Create("Boss");
  boss->transform().SetPosition(runnerPos() + vec3(0, 0, 6));
  runner->Character_Boss_Start(&boss->transform());
  EXPECT_TRUE(runner->isEndGame);
  EXPECT_EQ(state(), "Attack");
  EXPECT_TRUE(runner->objTnt->activeSelf());
  EXPECT_FALSE(runner->weapons_Current->activeSelf());

  int called = 0;
  runner->Character_Boss_End([&] { ++called; });
  EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.6f);
  EXPECT_EQ(state(), "AttackEnd");
  EXPECT_FALSE(runner->objTnt->activeSelf());
  EXPECT_TRUE(runner->transTnt->gameObject()->activeSelf());

  vec3 start = runner->transTnt->position();
  vec3 end = boss->transform().position() + vec3(0, 2, 0);
  float highest = start.y;
  ASSERT_TRUE(runUntil([&] {
    if (runner->transTnt->gameObject()->activeSelf()) highest = std::max(highest, runner->transTnt->position().y);
    return called > 0;
  }, 3.0));
  EXPECT_EQ(called, 1);
  // The midpoint of the quadratic curve rises half the control's lift above the chord.
  EXPECT_GT(highest, std::max(start.y, end.y));
  EXPECT_FALSE(runner->transTnt->gameObject()->activeSelf());
  EXPECT_TRUE(runner->weapons_Current->activeSelf());
  seconds(1.0);
  EXPECT_EQ(called, 1);
}

}  // namespace
