// The track's enemies: hit points and the runner's arrows, the walker's chase, the archer's shots,
// and the column trap's blasts.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "enemies/ArcherEnemy.h"
#include "enemies/Bullet.h"
#include "enemies/WalkingEnemy.h"
#include "engine/core/Random.h"
#include "level/Fx_Text.h"
#include "obstacles/BulletPlayer.h"
#include "obstacles/Trap_CollumRandom.h"
#include "runner/runner_world.h"

namespace {

using engine::vec3;

class EnemyTest : public test::RunnerWorld {
 protected:
  template <class T>
  T* spawn(const char* piece, vec3 at) {
    engine::GameObject* go = engine::TemplateLibrary::Get().Instantiate(piece, at, engine::quat(1, 0, 0, 0));
    EXPECT_NE(go, nullptr) << piece;
    return go ? go->GetComponent<T>() : nullptr;
  }
  // One of the runner's arrows from in front of it, straight down the track; true once it is back
  // in the pool (it hit something or flew out).
  bool shootAndWait() {
    engine::GameObject* arrow = engine::TemplateLibrary::Get().Instantiate("Arrow_Player", vec3(0, 1, 0.6f), engine::quat(1, 0, 0, 0));
    arrow->GetComponent<game::BulletPlayer>()->Shoot(vec3(0, 0, 14), 2.0f);
    return runUntil([&] { return !arrow->activeSelf(); }, 2.0);
  }
  template <class T>
  int live() {
    int n = 0;
    engine::Engine::Get().ForEachComponent([&](engine::Component* c) {
      if (auto* t = dynamic_cast<T*>(c); t && t->isActiveAndEnabled()) ++n;
    });
    return n;
  }
  int texts(const std::string& label) {
    int n = 0;
    engine::Engine::Get().ForEachComponent([&](engine::Component* c) {
      if (auto* t = dynamic_cast<game::Fx_Text*>(c); t && t->isActiveAndEnabled() && t->label == label) ++n;
    });
    return n;
  }
  // The run under way with the runner standing at `at`, so that only the enemies move.
  void runStandingAt(vec3 at) {
    runner->transform().SetPosition(at);
    runner->isStart = false;
    runner->speedVerti = 0.0f;
  }
  // The distance an enemy covers along the track in `s` seconds.
  float travelled(const engine::Component& enemy, double s) {
    float from = enemy.transform().position().z;
    seconds(s);
    return enemy.transform().position().z - from;
  }
};

TEST_F(EnemyTest, AnEnemyDiesAtTheArrowThatTakesItsLastHitPointForTenGoldAHit) {
  const std::pair<const char*, int> cases[] = {{"Enemy_Walk", 1}, {"Enemy_Brute", 3}};
  for (auto [piece, hp] : cases) {
    SCOPED_TRACE(piece);
    flow->valueGold = 0;
    auto* foe = spawn<game::WalkingEnemy>(piece, vec3(0, 0, 9));
    ASSERT_EQ(foe->hp, hp);
    foe->isMove = false;
    engine::Ref<engine::GameObject> ref(foe->gameObject());
    for (int shot = 1; shot <= hp; ++shot) {
      ASSERT_TRUE(ref) << "dead before arrow " << shot;
      ASSERT_TRUE(shootAndWait());
      step();
    }
    EXPECT_FALSE(ref);
    EXPECT_EQ(flow->valueGold, 10 * hp);
    EXPECT_EQ(texts("+10"), hp);
    seconds(2.5);  // the texts go back to the pool
  }
}

TEST_F(EnemyTest, AWoundedEnemyBackFromThePoolIsWholeAgain) {
  auto* brute = spawn<game::WalkingEnemy>("Enemy_Brute", vec3(0, 0, 9));
  brute->isMove = false;
  ASSERT_TRUE(shootAndWait());
  ASSERT_TRUE(shootAndWait());
  EXPECT_EQ(brute->hp, 1);
  brute->gameObject()->SetActive(false);
  brute->gameObject()->SetActive(true);
  EXPECT_EQ(brute->hp, 3);
}

TEST_F(EnemyTest, ABossShowsFiftyButAddsTenGold) {
  auto* boss = spawn<game::WalkingEnemy>("Enemy_Brute", vec3(0, 0, 9));
  boss->isMove = false;
  boss->isBoss = true;
  ASSERT_TRUE(shootAndWait());
  EXPECT_EQ(texts("+50"), 1);
  EXPECT_EQ(texts("+10"), 0);
  EXPECT_EQ(flow->valueGold, 10);
  EXPECT_EQ(boss->hp, 2);
}

TEST_F(EnemyTest, AnEnemyArrowIsNoTargetForTheRunnersArrows) {
  engine::GameObject* foeArrow = engine::TemplateLibrary::Get().Instantiate("Arrow_Enemy", vec3(0, 1, 8), engine::quat(1, 0, 0, 0));
  engine::Ref<engine::GameObject> ref(foeArrow);
  engine::GameObject* arrow = engine::TemplateLibrary::Get().Instantiate("Arrow_Player", vec3(0, 1, 0.6f), engine::quat(1, 0, 0, 0));
  arrow->GetComponent<game::BulletPlayer>()->Shoot(vec3(0, 0, 14), 2.0f);
  seconds(1.0);
  EXPECT_TRUE(ref);
  EXPECT_TRUE(arrow->activeSelf());
  EXPECT_GT(arrow->transform().position().z, 10.0f);
  EXPECT_EQ(flow->valueGold, 0);
}

// The walker comes at the runner at its speed; once the runner is past it, it turns and chases at
// one and a half times that, and keeps that pace even if the runner falls back in front of it.
TEST_F(EnemyTest, AWalkerThatTheRunnerPassedChasesAtOneAndAHalfItsSpeedAndKeepsIt) {
  auto* walker = spawn<game::WalkingEnemy>("Enemy_Walk", vec3(0, 0, 12));
  walker->moveSpeed = 2.0f;
  walker->range = 20.0f;
  engine::Ref<engine::GameObject> ref(walker->gameObject());
  EXPECT_NEAR(travelled(*walker, 1.0), -2.0f, 0.1f);

  runner->transform().SetPosition(vec3(0, 0, walker->transform().position().z + 8.0f));
  step();
  EXPECT_NEAR(travelled(*walker, 1.0), 3.0f, 0.1f);

  runner->transform().SetPosition(vec3(0, 0, walker->transform().position().z - 5.0f));
  step();
  EXPECT_NEAR(travelled(*walker, 1.0), -3.0f, 0.1f);

  runner->transform().SetPosition(vec3(0, 0, walker->transform().position().z + 10.5f));
  step(2);
  EXPECT_FALSE(ref);  // left 10 behind
}

TEST_F(EnemyTest, AWalkerOutOfRangeOrNotMeantToWalkStandsStill) {
  auto* far = spawn<game::WalkingEnemy>("Enemy_Walk", vec3(-1, 0, 30));
  auto* idle = spawn<game::WalkingEnemy>("Enemy_Walk", vec3(1, 0, 8));
  idle->isMove = false;
  seconds(1.0);
  EXPECT_NEAR(far->transform().position().z, 30.0f, 1e-3f);
  EXPECT_NEAR(idle->transform().position().z, 8.0f, 1e-3f);
}

TEST_F(EnemyTest, AnArcherCloserThanFiveOnlyTurnsToTheRunner) {
  auto* archer = spawn<game::ArcherEnemy>("Enemy_Archer", vec3(0, 0, 4.9f));
  archer->isLinear = false;
  runStandingAt(vec3(1.5f, 0, 0));
  seconds(12.0);
  EXPECT_EQ(live<game::Bullet>(), 0);
  EXPECT_NE(archer->anim->GetCurrentState(), "Attack");
  vec3 toward = glm::normalize(vec3(1.5f, 0, -4.9f));
  EXPECT_NEAR(glm::dot(archer->transform().forward(), toward), 1.0f, 1e-3f);
  EXPECT_NEAR(archer->transform().forward().y, 0.0f, 1e-4f);
}

TEST_F(EnemyTest, AnArcherTenBehindTheRunnerIsGone) {
  auto* archer = spawn<game::ArcherEnemy>("Enemy_Archer", vec3(0, 0, 0));
  engine::Ref<engine::GameObject> ref(archer->gameObject());
  runStandingAt(vec3(2.5f, 0, 9.9f));
  step(2);
  EXPECT_TRUE(ref);
  runStandingAt(vec3(2.5f, 0, 10.2f));
  step(2);
  EXPECT_FALSE(ref);
}

TEST_F(EnemyTest, AnArcherWaitsForTheRunToStart) {
  spawn<game::ArcherEnemy>("Enemy_Archer", vec3(0, 0, 12));
  runner->transform().SetPosition(vec3(2.5f, 0, 0));
  seconds(10.0);
  EXPECT_EQ(live<game::Bullet>(), 0);
}

// An arrow leaves 2.5 s after the draw begins, and the next draw waits for the bow to come down (1 s)
// and `attackSpeed` more. The arrow flies at 5 a second straight at the runner and goes 10 behind it.
TEST_F(EnemyTest, AnArcherFiresTwoAndAHalfSecondsIntoADrawAndOncePerAttackSpeedAndThreeAndAHalf) {
  auto* archer = spawn<game::ArcherEnemy>("Enemy_Archer", vec3(0, 0, 12));
  runStandingAt(vec3(2.5f, 0, 0));  // beside the arrows' line
  std::vector<double> draws, shots;
  std::vector<engine::Ref<engine::GameObject>> arrows;
  bool drawing = false;
  for (int frame = 1; frame <= 60 * 16; ++frame) {
    step();
    double now = frame / 60.0;
    bool attack = archer->isShoot;
    if (attack && !drawing) draws.push_back(now);
    drawing = attack;
    int before = static_cast<int>(arrows.size());
    engine::Engine::Get().ForEachComponent([&](engine::Component* c) {
      if (auto* b = dynamic_cast<game::Bullet*>(c)) {
        bool known = false;
        for (auto& a : arrows) known = known || a.get() == b->gameObject();
        if (!known) arrows.emplace_back(b->gameObject());
      }
    });
    if (static_cast<int>(arrows.size()) > before) shots.push_back(now);
  }
  ASSERT_GE(shots.size(), 2u);
  ASSERT_GE(draws.size(), shots.size());
  const double period = archer->attackSpeed + 3.5;
  for (size_t i = 0; i < shots.size(); ++i) EXPECT_NEAR(shots[i] - draws[i], 2.5, 1.5 / 60.0) << "shot " << i;
  for (size_t i = 1; i < shots.size(); ++i) EXPECT_NEAR(shots[i] - shots[i - 1], period, 1.5 / 60.0) << "shot " << i;
  EXPECT_FALSE(arrows.front());  // the first arrow is long gone, 10 behind the runner
}

TEST_F(EnemyTest, AnArchersArrowFliesAtTheRunnerAndGoesTenBehindIt) {
  engine::GameObject* go = engine::TemplateLibrary::Get().Instantiate(
      "Arrow_Enemy", vec3(0, 1, 10), engine::EulerToQuat(vec3(0, -180, 0)));
  go->GetComponent<engine::Rigidbody>()->SetVelocity(go->transform().forward() * game::ArcherEnemy::kArrowSpeed);
  runner->transform().SetPosition(vec3(2.5f, 0, 0));
  engine::Ref<engine::GameObject> arrow(go);
  seconds(1.0);
  ASSERT_TRUE(arrow);
  EXPECT_NEAR(arrow->transform().position().z, 5.0f, 0.1f);
  seconds(2.9);  // at -9.5
  EXPECT_TRUE(arrow);
  seconds(0.2);
  EXPECT_FALSE(arrow);
}

// Foes, their arrows and the track's hazards are deadly to touch, by the tag their pieces carry.
TEST_F(EnemyTest, ARunnerThatRunsIntoAFoeAnArrowOrAHazardDies) {
  for (const char* piece : {"Enemy_Walk", "Enemy_Archer", "Arrow_Enemy", "Stone_Roll", "Dam_Crush"}) {
    SCOPED_TRACE(piece);
    runner->transform().SetPosition(vec3(0.0f));
    startRun();
    engine::GameObject* go = engine::TemplateLibrary::Get().Instantiate(piece, vec3(0, 0, 3), engine::quat(1, 0, 0, 0));
    ASSERT_TRUE(runUntil([&] { return runner->isEndGame; }, 2.0));
    EXPECT_EQ(state(), "Fall");
    engine::DestroyImmediate(go);
  }
}

TEST_F(EnemyTest, TheRunnerEnteringTheColumnTrapSetsItOff) {
  auto* trap = spawn<game::Trap_CollumRandom>("Trap_Collum", vec3(0, 0, 12));
  runner->transform().SetPosition(vec3(0, 0, 3));
  step(3);
  EXPECT_EQ(trap->anim->GetCurrentState(), "Active");
  EXPECT_FALSE(trap->hitBox->enabled());
}

// Two neighbouring columns go each time, 0-1, 1-2 or 2-3, never 3 with 0; a trap from the pool stands whole.
TEST_F(EnemyTest, TheColumnTrapBlastsTwoNeighbouringColumns) {
  auto* trap = spawn<game::Trap_CollumRandom>("Trap_Collum", vec3(0, 0, 40));
  std::set<int> firsts;
  for (uint64_t seed = 1; seed <= 24; ++seed) {
    engine::Random::InitState(seed);
    trap->Run();
    seconds(0.7);
    std::vector<int> gone;
    for (int c = 0; c < 4; ++c)
      if (!trap->trap[static_cast<size_t>(c)]->activeSelf()) gone.push_back(c);
    ASSERT_EQ(gone.size(), 2u) << "seed " << seed;
    EXPECT_EQ(gone[1], gone[0] + 1) << "seed " << seed;
    firsts.insert(gone[0]);
    trap->gameObject()->SetActive(false);
    trap->gameObject()->SetActive(true);
    for (auto& column : trap->trap) EXPECT_TRUE(column->activeSelf());
    EXPECT_TRUE(trap->hitBox->enabled());
  }
  EXPECT_EQ(firsts, (std::set<int>{0, 1, 2}));
}

}  // namespace
