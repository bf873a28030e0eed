// The walking animal on its own: it walks its waypoints in a loop at its speed, turns towards the one
// it heads for, and with a single waypoint keeps going to it and facing it.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Modules.h"
#include "engine/scene/GameObject.h"
#include "island/AnimalMove.h"

namespace {

// Each test gets a fresh fixture. The walker and its waypoints share one parent, so their local
// positions compare directly and the waypoints stay put while the walker moves.
class AnimalMoveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterEngineComponents();
    island = engine::GameObject::Create("Island");
    walker = engine::GameObject::Create("Walker", &island->transform())->AddComponent<game::AnimalMove>();
    walker->speed = 2.0f;
    walker->distanceMove = 0.1f;
    bubble = engine::GameObject::Create("Bubble", &walker->transform());
  }
  // Call this before Move(): it also hands the walker the bubble that SetUp() only creates.
  void waypoints(std::initializer_list<engine::vec3> points) {
    for (engine::vec3 p : points) {
      engine::GameObject* w = engine::GameObject::Create("Waypoint", &island->transform());
      w->transform().SetLocalPosition(p);
      walker->path.push_back(w);
    }
    walker->bubbleGold = bubble;
  }
  // Adding 0.5 before the cast rounds to the nearest frame, so a product just under a whole number
  // does not lose one; 1.1 s gives 66 frames.
  void run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) engine.RunFrame(1.0f / 60.0f);
  }
  engine::vec3 at() const { return walker->transform().localPosition(); }
  engine::vec3 facing() const { return walker->transform().forward(); }

  engine::Engine engine;
  engine::GameObject* island = nullptr;
  game::AnimalMove* walker = nullptr;
  engine::GameObject* bubble = nullptr;
};

TEST_F(AnimalMoveTest, WalksTheLoopAtItsSpeedAndStartsOverFromTheFirstWaypoint) {
  waypoints({{4, 0, 0}, {4, 0, 4}, {0, 0, 4}, {0, 0, 0}});
  run(0.5);
  EXPECT_EQ(at(), engine::vec3(0.0f)) << "it stands still until it is told to walk";
  walker->Move();
  EXPECT_FALSE(bubble->activeSelf());
  run(1.0);
  EXPECT_NEAR(at().x, 2.0f, 0.05f);  // two units a second
  // 2.1 s at two units a second is 4.2 units, just past the first corner at 4.
  run(1.1);
  EXPECT_EQ(walker->posValue, 1) << "the first reached, on to the second";
  // The whole loop is 16 units, or 8 s, and 8.3 s have passed since Move().
  run(6.2);
  EXPECT_EQ(walker->posValue, 0) << "after the last, the first again";
  walker->transform().SetLocalPosition({2, 0, 2});
  walker->Move();
  EXPECT_EQ(walker->posValue, 0);
}

TEST_F(AnimalMoveTest, WithOneWaypointItKeepsGoingToItAndFacingIt) {
  waypoints({{0, 0, 5}});
  walker->transform().SetLocalEulerAngles({0, 90, 0});
  walker->Move();
  run(1.0);
  EXPECT_NEAR(at().z, 2.0f, 0.05f);
  EXPECT_GT(facing().z, 0.1f) << "turning from +x towards +z";
  EXPECT_GT(facing().x, 0.1f) << "a turn a little at a time";
  // Four seconds would cover 8 units, but the waypoint is 5 away. The tolerance is far below
  // distanceMove, so halting 0.1 short would fail.
  run(3.0);
  EXPECT_NEAR(at().z, 5.0f, 1e-3f);
  EXPECT_EQ(walker->posValue, 0);
  EXPECT_GT(facing().z, 0.99f) << "facing +z";
  // Moved off, it walks back to it.
  walker->transform().SetLocalPosition({0, 0, 3});
  run(0.5);
  EXPECT_NEAR(at().z, 4.0f, 0.05f);
}

}  // namespace
