// The rolling stone and the crushing dam that breaks tree blocks.
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "obstacle_world.h"
#include "obstacles/DeadDam.h"
#include "obstacles/PuzzleCube.h"
#include "obstacles/Stone.h"

namespace {

// Puts a stone or a dam into a small physics world and moves the runner or the body by hand, one
// 0.02 s step at a time. Physics is installed after the base set-up. Objects that should be
// destroyed are watched through an engine::Ref, which turns false when its object is gone, where a
// raw pointer would dangle.
class HazardTest : public test::ObstacleWorld {
 protected:
  void SetUp() override {
    ObstacleWorld::SetUp();
    engine::InstallPhysics(engine, {});
  }
  void step() { engine.RunFrame(0.02f); }  // one physics step a frame
};

TEST_F(HazardTest, StoneRollsFromTheFirstStepTheRunnerIsWithinRange) {
  engine::GameObject* go = engine::GameObject::Create("Stone");
  go->transform().SetPosition({0, 1, 21});
  go->AddComponent<engine::SphereCollider>();
  auto* body = go->AddComponent<engine::Rigidbody>();
  body->SetUseGravity(false);
  game::Stone* stone = go->AddComponent<game::Stone>();
  stone->range = 20.0f;
  step();
  EXPECT_TRUE(body->isKinematic());

  runner->transform().SetPosition({0, 0, -0.5f});  // 21.5 ahead: waits
  step();
  EXPECT_FALSE(stone->isMove);
  EXPECT_NEAR(go->transform().position().z, 21.0f, 1e-4f);

  // The limit itself counts as in range: 21 - 1 = 20. Only the distance along the track matters,
  // since the height difference of 1 would make the straight line about 20.02.
  runner->transform().SetPosition({0, 0, 1.0f});  // 20 ahead: rolls
  step();
  EXPECT_TRUE(stone->isMove);
  EXPECT_FALSE(body->isKinematic());
  step();
  EXPECT_NEAR(body->velocity().z, -game::Stone::kRollSpeed, 1e-3f);
  EXPECT_LT(go->transform().position().z, 21.0f);

  engine::Ref<engine::GameObject> ref(go);
  runner->transform().SetPosition({0, 0, go->transform().position().z + 1.9f});
  step();
  EXPECT_TRUE(ref);
  runner->transform().SetPosition({0, 0, go->transform().position().z + 2.5f});
  step();
  step();
  EXPECT_FALSE(ref);  // gone for good once the runner is 2 past it
}

TEST_F(HazardTest, DamBreaksTheTreeBlocksItPressesOn) {
  engine::GameObject* tree = spawn("Tree_Block");
  tree->transform().SetPosition({0, 0, 5});
  engine::Ref<engine::GameObject> treeRef(tree);

  engine::GameObject* dam = engine::GameObject::Create("Dam");
  dam->transform().SetPosition({0, 1, 2});
  dam->AddComponent<engine::BoxCollider>()->SetSize({4, 2, 1});
  auto* body = dam->AddComponent<engine::Rigidbody>();
  body->SetUseGravity(false);
  dam->AddComponent<game::DeadDam>();

  // At 8 units a second the dam moves 0.16 a step. Its front starts at 2.5, so it needs about 16
  // steps to reach the tree's centre at 5, and 60 steps leave ample room. The velocity is set
  // again each step so that contact cannot stop the push.
  for (int i = 0; i < 60 && treeRef; ++i) {
    body->SetVelocity({0, 0, 8});  // the dam slides down the track
    step();
  }
  EXPECT_FALSE(treeRef);
}

}  // namespace
