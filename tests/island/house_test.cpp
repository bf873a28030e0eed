// The end structure: how far the carried wood takes it, what the record keeps, the pace of the build
// and the structure that comes next.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Random.h"
#include "island/House.h"
#include "island_world.h"

using game::BuildComplete;
using game::House;
using game::ID;

namespace {

class HouseTest : public test::IslandWorld {
 protected:
  // A house on the track for a record with these entries (the last is under construction), with
  // `wood` carried through the level.
  House* houseFor(std::vector<BuildComplete> entries, int wood, int blocks = 40) {
    structureOf(blocks);
    record().buildComplete = std::move(entries);
    flow->valueWood = wood;
    engine::GameObject* go = engine::GameObject::Create("House");
    go->SetActive(false);
    engine::GameObject* rota = engine::GameObject::Create("Rota", &go->transform());
    House* house = go->AddComponent<House>();
    house->transRota = &rota->transform();
    go->SetActive(true);
    return house;
  }

  int shownBlocks(House* house) {
    int shown = 0;
    for (int i = 0; i < house->transHouse->childCount(); ++i)
      shown += house->transHouse->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
    return shown;
  }

  // Builds and returns the seconds until the level was told it is won.
  double build(House* house) {
    int wins = 0;
    house->AutoBuilder([&] { ++wins; });
    double seconds = 0;
    while (wins == 0 && seconds < 30) {
      engine.RunFrame(1.0f / 60.0f);
      seconds += 1.0 / 60.0;
    }
    EXPECT_EQ(wins, 1);
    return seconds;
  }
};

TEST(HouseBuildTarget, BlocksReachedAndRatioSaved) {
  struct Case {
    int placed, wood, blocks, block, ratio;
  } cases[] = {
      {10, 25, 40, 35, 87},   // 87.5 truncated
      {10, 30, 40, 40, 100},  // exactly the missing blocks
      {10, 50, 40, 40, 100},  // the 20 blocks beyond the structure are lost
      {20, 0, 40, 20, 50},    // no wood: nothing changes
      {39, 0, 40, 39, 97},    // one block short never reads 100
      {0, 0, 3, 0, 0},
      {1, 1, 3, 2, 66},
  };
  for (const Case& c : cases) {
    House::BuildResult r = House::Build_Target(c.placed, c.wood, c.blocks);
    EXPECT_EQ(r.block, c.block) << c.placed << "+" << c.wood << " of " << c.blocks;
    EXPECT_EQ(r.ratio, c.ratio) << c.placed << "+" << c.wood << " of " << c.blocks;
  }
}

TEST_F(HouseTest, ShowsTheBlocksAlreadyPlacedAtLevelStart) {
  House* house = houseFor({{static_cast<int>(ID::House_1), 25, 10}}, 0);
  ASSERT_TRUE(house->transHouse);
  EXPECT_EQ(house->transHouse->childCount(), 40);
  EXPECT_EQ(shownBlocks(house), 10);
  EXPECT_EQ(house->_ratioOld, 25);
  EXPECT_EQ(house->idBuild, ID::House_1);
  EXPECT_EQ(House::Ins.get(), house);
}

TEST_F(HouseTest, PartialBuildSavesRatioAndBlocksOnTheSameEntry) {
  House* house = houseFor({{static_cast<int>(ID::House_1), 25, 10}}, 25);
  build(house);
  EXPECT_EQ(house->_ratioBuild, 87);
  EXPECT_EQ(shownBlocks(house), 35);
  ASSERT_EQ(record().buildComplete.size(), 1u);
  EXPECT_EQ(record().buildComplete[0].ratio, 87);
  EXPECT_EQ(record().buildComplete[0].block, 35);
  EXPECT_EQ(flow->valueWood, 0);
  EXPECT_EQ(flow->blockValue, 25);  // the level's wood joins the running block total
}

TEST_F(HouseTest, FinishingQueuesTheNextStructureOfTheBuildOrder) {
  House* house = houseFor({{static_cast<int>(ID::House_1), 25, 10}}, 50);
  build(house);
  EXPECT_EQ(house->_ratioBuild, 100);
  EXPECT_EQ(shownBlocks(house), 40);
  ASSERT_EQ(record().buildComplete.size(), 2u);
  EXPECT_EQ(record().buildComplete[0].ratio, 100);
  EXPECT_EQ(record().buildComplete[0].block, 40);
  EXPECT_EQ(record().buildComplete[1].id, static_cast<int>(ID::House_2));
  EXPECT_EQ(record().buildComplete[1].ratio, 0);
  EXPECT_EQ(record().buildComplete[1].block, 0);
}

TEST_F(HouseTest, NoWoodPlacesNothingAndKeepsTheRecord) {
  House* house = houseFor({{static_cast<int>(ID::House_1), 50, 20}}, 0);
  build(house);
  EXPECT_EQ(shownBlocks(house), 20);
  ASSERT_EQ(record().buildComplete.size(), 1u);
  EXPECT_EQ(record().buildComplete[0].ratio, 50);
  EXPECT_EQ(record().buildComplete[0].block, 20);
}

TEST_F(HouseTest, MoreThanFifteenBlocksBuildTwiceAsFast) {
  struct Case {
    int wood;
    double perBlock;
  } cases[] = {{15, 0.4}, {16, 0.2}};
  for (const Case& c : cases) {
    House* house = houseFor({{static_cast<int>(ID::House_1), 0, 0}}, c.wood);
    double seconds = build(house);
    EXPECT_NEAR(seconds, c.wood * c.perBlock, 0.05) << c.wood << " blocks";
    engine::DestroyImmediate(house->gameObject());
  }
}

TEST_F(HouseTest, AfterTheWholeBuildOrderStructuresRepeatAtRandom) {
  engine::Random::InitState(7);
  House* house = houseFor({{static_cast<int>(ID::House_1), 100, 4},
                           {static_cast<int>(ID::House_2), 100, 4},
                           {static_cast<int>(ID::House_3), 0, 0}},
                          4, 4);
  build(house);
  ASSERT_EQ(record().buildComplete.size(), 4u);
  EXPECT_EQ(record().buildComplete[2].ratio, 100);
  const BuildComplete& next = record().buildComplete[3];
  const auto& order = data->buildAnimal.builds;
  EXPECT_NE(std::find(order.begin(), order.end(), static_cast<ID>(next.id)), order.end());

  // The next level builds on the random structure's own entry.
  house->gameObject()->SetActive(false);
  flow->valueWood = 2;
  house->gameObject()->SetActive(true);
  EXPECT_EQ(house->idBuild, static_cast<ID>(next.id));
  build(house);
  EXPECT_EQ(record().buildComplete[3].block, 2);
  EXPECT_EQ(record().buildComplete[3].ratio, 50);
  EXPECT_EQ(record().buildComplete[2].block, 4);
}

TEST_F(HouseTest, ASecondHitDuringTheBuildIsIgnoredAndReuseStartsAfresh) {
  House* house = houseFor({{static_cast<int>(ID::House_1), 0, 0}}, 20);
  int wins = 0;
  house->AutoBuilder([&] { ++wins; });
  house->AutoBuilder([&] { ++wins; });
  runSeconds(6);
  EXPECT_EQ(wins, 1);
  EXPECT_EQ(house->timeBuild, 0.2f);
  EXPECT_EQ(record().buildComplete[0].block, 20);

  // Back from the pool for the next level: a fresh build at the authored pace.
  house->gameObject()->SetActive(false);
  house->gameObject()->SetActive(true);
  EXPECT_FALSE(house->autoBuild);
  EXPECT_EQ(house->_ratioBuild, 0);
  EXPECT_EQ(house->timeBuild, 0.4f);
  EXPECT_EQ(shownBlocks(house), 20);
}

}  // namespace
