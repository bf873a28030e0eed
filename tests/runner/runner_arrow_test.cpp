// The runner's arrow: it flies straight, then drops nose down; it hits fight dummies for gold and goes
// back to the pool, and passes plain obstacles by; one that misses goes back to the pool too.
#include <gtest/gtest.h>

#include "obstacles/BulletPlayer.h"
#include "runner/runner_world.h"

namespace {

using engine::vec3;
using ArrowTest = test::RunnerWorld;

// Builds the arrow straight from its template instead of asking the pool, and gives it 2 s of
// straight flight. The returned pointer stays usable after the arrow goes back, because the pool
// switches it off and keeps it.
game::BulletPlayer* shoot(vec3 from, vec3 velocity) {
  engine::GameObject* arrow = engine::TemplateLibrary::Get().Instantiate("Arrow_Player", from, engine::quat(1, 0, 0, 0));
  auto* bullet = arrow->GetComponent<game::BulletPlayer>();
  bullet->Shoot(velocity, 2.0f);
  return bullet;
}

// At 10 a second the arrow is at z 19 after 1.9 s, still at its starting height because the 2 s of
// flight are not over.
TEST_F(ArrowTest, FliesStraightForTheFlightTimeThenFallsNoseDown) {
  game::BulletPlayer* arrow = shoot(vec3(0, 1, 0), vec3(0, 0, 10));
  seconds(1.9);
  EXPECT_NEAR(arrow->transform().position().y, 1.0f, 1e-3f);
  EXPECT_NEAR(arrow->transform().position().z, 19.0f, 0.2f);
  // Now 3.1 s after the shot, so 1.1 s into the fall: lower than before, with the nose tipped to
  // 30 degrees.
  seconds(1.2);
  EXPECT_LT(arrow->transform().position().y, 0.9f);
  EXPECT_NEAR(arrow->transform().eulerAngles().x, 30.0f, 0.5f);
}

TEST_F(ArrowTest, AFightDummyIsDestroyedForTenGoldAndTheArrowGoesToThePool) {
  // The Ref turns false once the dummy is destroyed, which the wait below relies on; a raw pointer
  // could not tell. The dummy's near face is at z 5.75, about half a second away at 12 a second.
  engine::Ref<engine::GameObject> dummy = box("Dummy", vec3(0, 1, 6), vec3(1, 2, 0.5f), "Stickman_Fight");
  game::BulletPlayer* arrow = shoot(vec3(0, 1, 0), vec3(0, 0, 12));
  ASSERT_TRUE(runUntil([&] { return !dummy; }, 1.5));
  EXPECT_EQ(flow->valueGold, 10);
  EXPECT_FALSE(arrow->gameObject()->activeSelf());
  EXPECT_EQ(pool->hashTableObjects["Arrow_Player"].size(), 1u);
  // The speed is cleared on return, so the next shot does not start with the old one.
  EXPECT_EQ(arrow->rig->velocity(), vec3(0.0f));
}

TEST_F(ArrowTest, APlainObstacleDoesNotStopTheArrow) {
  box("Crate", vec3(0, 1, 6), vec3(1, 2, 0.5f), "Untagged", true);
  game::BulletPlayer* arrow = shoot(vec3(0, 1, 0), vec3(0, 0, 12));
  // One second at 12 a second brings the arrow to about z 12, beyond the crate at 6 and still
  // within its flight time.
  seconds(1.0);
  EXPECT_TRUE(arrow->gameObject()->activeSelf());
  EXPECT_GT(arrow->transform().position().z, 10.0f);
  EXPECT_EQ(flow->valueGold, 0);
}

// The arrow flies back at 12 while the runner goes forward at 5, so they part at 17 a second and
// are 10 apart after about 0.6 s. That is well inside the 2 s flight, so distance alone must send
// it back.
TEST_F(ArrowTest, AnArrowFarBehindTheRunnerGoesBackToThePool) {
  startRun();
  game::BulletPlayer* arrow = shoot(runnerPos() + vec3(0, 1, 0), vec3(0, 0, -12));
  ASSERT_TRUE(runUntil([&] { return !arrow->gameObject()->activeSelf(); }, 2.0));
  EXPECT_LT(arrow->transform().position().z - runnerPos().z, -10.0f);
}

// Each case checks just before and just after the limit. Shot down at 15 from 1 above the runner,
// the arrow is 6.5 under it after 0.5 s and 14 under after 1 s. Shot up, it can only run out of
// time, at 2 + 3 = 5 s.
TEST_F(ArrowTest, AMissedArrowGoesBackToThePoolOnceBelowTheLevelOrPastItsFlight) {
  struct Case {
    const char* what;
    vec3 velocity;
    double stillOut, back;  // seconds after the shot
  };
  const Case cases[] = {
      {"shot down, it is 10 under the runner within a second", vec3(0, -15, 0), 0.5, 1.0},
      {"shot up, it stays above the level but its 2 s flight and 3 s fall are over", vec3(0, 8, 0), 4.9, 5.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game::BulletPlayer* arrow = shoot(runnerPos() + vec3(0, 1, 0), c.velocity);
    seconds(c.stillOut);
    EXPECT_TRUE(arrow->gameObject()->activeSelf());
    // Part of the time has already passed, so only the rest is waited for: 0.5 s in the first
    // case.
    seconds(c.back - c.stillOut);
    EXPECT_FALSE(arrow->gameObject()->activeSelf());
  }
}

}  // namespace
