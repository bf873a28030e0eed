// The big chest at the end of a level: five knocks 0.4 s apart, then it opens and the level is won.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "obstacle_world.h"
#include "rewards/Chest.h"
#include "rewards/ChestAnim.h"

namespace {

class EndChestTest : public test::ObstacleWorld {
 protected:
  void SetUp() override {
    ObstacleWorld::SetUp();
    engine::GameObject* go = spawn("Chest");
    chest = go->GetComponent<game::Chest>();
    burst = go->GetComponent<game::ChestAnim>();
    ASSERT_TRUE(chest && burst && chest->anim && burst->objFx);
  }
  game::Chest* chest = nullptr;
  game::ChestAnim* burst = nullptr;
  int wins = 0;
};

TEST_F(EndChestTest, OpensTwoSecondsAfterTheHitAndWinsOnce) {
  EXPECT_FALSE(burst->objFx->activeSelf());
  chest->AutoBuilder([&] { ++wins; });
  chest->AutoBuilder([&] { ++wins; });  // the runner touching it again changes nothing
  EXPECT_TRUE(chest->autoBuild);
  runSeconds(1.95);
  EXPECT_EQ(wins, 0);
  EXPECT_NE(chest->anim->GetCurrentState(), "Open");
  runSeconds(0.1);
  EXPECT_EQ(wins, 1);
  EXPECT_EQ(chest->anim->GetCurrentState(), "Open");
  runSeconds(0.5);  // the open clip shows the burst on its way
  EXPECT_TRUE(burst->objFx->activeSelf());
  runSeconds(3.0);
  EXPECT_EQ(wins, 1);
}

TEST_F(EndChestTest, TakenFromThePoolAgainItIsClosedAndReady) {
  chest->AutoBuilder([&] { ++wins; });
  runSeconds(3.0);
  chest->gameObject()->SetActive(false);
  chest->gameObject()->SetActive(true);
  EXPECT_FALSE(chest->autoBuild);
  EXPECT_FALSE(burst->objFx->activeSelf());
  chest->AutoBuilder([&] { ++wins; });
  runSeconds(2.1);
  EXPECT_EQ(wins, 2);
}

}  // namespace
