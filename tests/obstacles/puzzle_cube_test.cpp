// Tree blocks: one piece per chop, the break on the last, the shake that always comes back to rest,
// the effect from the pool, and the reset when taken from the pool again.
#include <gtest/gtest.h>

#include "level/PoolingSystem.h"
#include "obstacle_world.h"
#include "obstacles/PuzzleCube.h"

using game::PuzzleCube;

namespace {

class PuzzleCubeTest : public test::ObstacleWorld {
 protected:
  void SetUp() override {
    ObstacleWorld::SetUp();
    std::vector<std::string> errors;
    engine::TemplateLibrary::Get().Add({{"name", "T_Chips"}}, "test.json", errors);
    engine::GameObject* host = engine::GameObject::Create("Pool");
    pool = host->AddComponent<game::PoolingSystem>();
    pool->Prefabs = {{game::EnumPrefab::Fx_Explosive_TreeFake, "T_Chips"}};
    block = spawn("Tree_Block")->GetComponent<PuzzleCube>();
    ASSERT_NE(block, nullptr);
    block->transform().SetPosition({1, 0, 30});
    engine.RunFrame(1.0f / 60.0f);
  }
  int piecesShown() const {
    int n = 0;
    for (const auto& part : block->treePart) n += part->activeSelf() ? 1 : 0;
    return n;
  }
  void chop() { block->Life_Reduce([&] { ++ends; }, [&] { ++starts; }); }

  game::PoolingSystem* pool = nullptr;
  PuzzleCube* block = nullptr;
  int starts = 0, ends = 0;
};

TEST_F(PuzzleCubeTest, LifeThreeHidesAPiecePerChopAndBreaksOnTheThird) {
  ASSERT_EQ(block->life, 3);
  ASSERT_EQ(block->treePart.size(), 3u);
  EXPECT_EQ(piecesShown(), 3);
  for (int hit = 1; hit <= 3; ++hit) {
    chop();
    EXPECT_EQ(block->countHit, hit);
    EXPECT_EQ(starts, hit);
    EXPECT_EQ(ends, hit == 3 ? 1 : 0);
    EXPECT_FALSE(block->treePart[hit - 1]->activeSelf());  // in list order
    EXPECT_EQ(block->gameObject()->activeSelf(), hit < 3);
    runSeconds(0.3);
  }
}

TEST_F(PuzzleCubeTest, EveryChopShowsTheEffectAtTheBlock) {
  chop();
  engine::GameObject* fx = engine::GameObject::Find("T_Chips");
  ASSERT_NE(fx, nullptr);
  EXPECT_NEAR(fx->transform().position().x, 1.0f, 1e-5f);
  runSeconds(2.1);  // back in the pool after 2 s
  EXPECT_EQ(engine::GameObject::Find("T_Chips"), nullptr);
}

TEST_F(PuzzleCubeTest, TheShakeMovesTheTreeAndPutsItBackExactly) {
  engine::Transform* tree = block->transTree.get();
  const engine::vec3 rest = tree->position();
  chop();
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_NEAR(tree->position().z, rest.z + PuzzleCube::kShakeStep, 1e-5f);
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_NEAR(tree->position().z, rest.z, 1e-5f);
  engine.RunFrame(1.0f / 60.0f);
  // A second chop in the middle of the shake still ends where the tree stood.
  chop();
  runSeconds(0.3);
  EXPECT_EQ(tree->position(), rest);
}

TEST_F(PuzzleCubeTest, TakenFromThePoolAgainItIsWholeAndStandsAtRest) {
  engine::Transform* tree = block->transTree.get();
  const engine::vec3 rest = tree->localPosition();
  chop();
  chop();
  engine.RunFrame(1.0f / 60.0f);
  chop();  // breaks mid-shake
  block->gameObject()->SetActive(true);
  EXPECT_EQ(block->countHit, 0);
  EXPECT_EQ(piecesShown(), 3);
  EXPECT_EQ(tree->localPosition(), rest);
}

TEST_F(PuzzleCubeTest, BreakRemovesTheBlockWithItsEffect) {
  block->Break();
  EXPECT_NE(engine::GameObject::Find("T_Chips"), nullptr);
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(engine::GameObject::Find("Tree_Block"), nullptr);
}

}  // namespace
