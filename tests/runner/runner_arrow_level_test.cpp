// Two shooting levels played by the bot: the arrows that miss go back to the pool on their own, none
// outlives the level it was shot in, and the pool hands the same arrows out again.
#include <functional>

#include "core/flow_game.h"
#include "engine/scene/Scene.h"
#include "level/PoolingSystem.h"
#include "obstacles/BulletPlayer.h"

namespace {

constexpr int kShootKind = 2;
constexpr double kPlaySeconds = 40.0;
// An arrow lives its 2 s of flight and at most 3 s of fall; the runner shoots every 0.8 s.
constexpr int kMostArrowsOut = 8;

void visit(engine::GameObject& g, const std::function<void(engine::GameObject&)>& f) {
  f(g);
  for (const auto& child : g.children()) visit(*child, f);
}

int liveArrows() {
  int live = 0;
  for (const auto& root : engine::SceneManager::GetActiveScene()->roots())
    visit(*root, [&](engine::GameObject& g) {
      if (g.activeInHierarchy() && g.GetComponent<game::BulletPlayer>()) ++live;
    });
  return live;
}

class ShootingLevels : public test::FlowGame {
 protected:
  void SetUp() override {
    test::HarnessOptions o;
    o.bot = true;
    boot(o);
  }
};

TEST_F(ShootingLevels, MissedArrowsGoBackToThePoolAndNoneOutlivesItsLevel) {
  const std::string arrowTemplate = runner().arrowObj;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE("shooting level " + std::to_string(round + 1));
    flow().Show_Game_Start(false, true, kShootKind, "Shoot");
    EXPECT_EQ(liveArrows(), 0) << "the arrows of the last level went back with it";
    ASSERT_TRUE(game->runUntil([&] { return !runner().isStart; }, 10.0)) << "the bot never started the run";
    int mostOut = 0, everOut = 0;
    game->runUntil(
        [&] {
          int live = liveArrows();
          mostOut = std::max(mostOut, live);
          everOut += live > 0;
          return runner().isEndGame;
        },
        kPlaySeconds);
    EXPECT_GT(everOut, 0) << "the runner shot no arrow";
    EXPECT_LE(mostOut, kMostArrowsOut);
    // The bot leaves the end-of-level screens; the next level waits on its start line.
    ASSERT_TRUE(game->runUntil([&] { return runner().isStart; }, 120.0)) << "the next level never started";
  }
  EXPECT_LE(game::PoolingSystem::instance->copiesMade[arrowTemplate], kMostArrowsOut)
      << "the pool makes a copy only when every arrow is out";
}

}  // namespace
