// The giant's fight on a boss map, followed frame by frame: the throws by lane and phase, the
// opening cycle with its sounds and banner, the release of the runner, magma pools, the stun, the
// tapping screen's charge and the defeat.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "boss/BossStoneMan.h"
#include "boss/ScreenAttackBoss.h"
#include "core/GameManager.h"
#include "core/UIManager.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "level/LoadMap.h"
#include "runner/CameraManager.h"
#include "runner/InputMove.h"
#include "support/Harness.h"

namespace {

using game::BossStoneMan;

constexpr int kStoneMap = 0, kMagmaMap = 1;  // their order in the boss map list

test::HarnessOptions BossLevelOptions(bool bot) {
  test::HarnessOptions o;
  o.bot = bot;
  o.record = nlohmann::json{{"level", 31}, {"buildComplete", {{{"id", 1}, {"ratio", 0}, {"block", 0}}}}}.dump();
  return o;
}

// The first boss level, rebuilt on the chosen map (a restart keeps the map it is told to).
BossStoneMan* OpenBossMap(test::Harness& h, int map) {
  if (!h.runUntil([] { return game::GameManager::instance && game::LoadMap::Ins; }, 10.0)) return nullptr;
  h.step(1);
  game::GameManager& gm = *game::GameManager::instance;
  gm._oldMap = map;
  gm.Show_Game_Start(true, false, 0, "");
  h.step(1);
  engine::Transform* traps = game::LoadMap::Ins->pTrap.get();
  for (int i = 0; i < traps->childCount(); ++i)
    if (auto* giant = traps->GetChild(i)->gameObject()->GetComponent<BossStoneMan>()) return giant;
  return nullptr;
}

// A finger down and up again: two frames, the pointer takes one change a frame.
void Tap(test::Harness& h) {
  engine::vec2 p = engine::Screen::ViewportToPixels(engine::vec2(0.5f, 0.5f));
  engine::Input::QueuePointer(true, p);
  engine::Input::QueuePointer(false, p);
  h.step(2);
}

int SoundsNamed(const test::Harness& h, const std::string& name, int64_t fromFrame = 0) {
  int n = 0;
  for (const auto& s : h.traceEvents("sound"))
    if (s.value("name", "") == name && s.value("frame", int64_t{0}) >= fromFrame) ++n;
  return n;
}

TEST(BossFight, EachThrowLeavesALaneFreeByPhaseAndStep) {
  test::Harness h(BossLevelOptions(false));
  BossStoneMan* giant = OpenBossMap(h, kStoneMap);
  ASSERT_NE(giant, nullptr);
  struct Case {
    int phase, countAtk;
    std::vector<float> lanes;
  };
  const Case cases[] = {{0, 0, {-1.3f}},       {0, 1, {1.3f}},        {0, 2, {0.0f}},
                        {1, 0, {-1.3f, 1.3f}}, {1, 1, {1.3f, 0.0f}},  {1, 2, {0.0f, -1.3f}},
                        {2, 0, {-1.3f, 0.0f}}, {2, 1, {1.3f, -1.3f}}, {2, 2, {0.0f, 1.3f}}};
  engine::vec3 from = giant->transBullet->position();
  for (const Case& c : cases) {
    giant->phaseValue = c.phase;
    giant->countAtk = c.countAtk;
    size_t before = giant->bullets.size();
    giant->Anim_Attack();
    ASSERT_EQ(giant->bullets.size() - before, c.lanes.size()) << "phase " << c.phase << " countAtk " << c.countAtk;
    for (size_t i = 0; i < c.lanes.size(); ++i) {
      engine::vec3 at = giant->bullets[before + i]->transform().position();
      EXPECT_FLOAT_EQ(at.x, c.lanes[i]) << "phase " << c.phase << " countAtk " << c.countAtk;
      EXPECT_FLOAT_EQ(at.y, from.y - 1.0f);
      EXPECT_FLOAT_EQ(at.z, from.z);
    }
  }
}

// What one bot-played fight showed, sampled every frame.
struct FightLog {
  std::string banner;
  bool cameraOnGiantInOpening = true, runnerHeldInOpening = true;
  int64_t releaseFrame = -1;
  int throwsAfterRelease = 0;
  bool shookAfterRelease = false;
  bool stunned = false, won = false;
  // Magma: each pool's height and how far ahead of the runner it burst, and whether any went before the stun.
  std::vector<float> poolHeights, poolAhead;
  bool poolLostBeforeStun = false;
  std::vector<engine::Ref<engine::GameObject>> pools;
};

FightLog PlayFight(int map, uint64_t seed) {
  test::HarnessOptions o = BossLevelOptions(true);
  o.seed = seed;
  test::Harness h(o);
  BossStoneMan* giant = OpenBossMap(h, map);
  FightLog log;
  if (!giant) return log;
  game::InputMove& runner = *game::InputMove::instance;
  size_t bulletsBefore = 0;
  bool started = false;
  h.runUntil([&] {
    if (!giant->trans->gameObject()->activeSelf() && !started) return false;
    started = true;
    engine::Text* txt = game::UIManager::Ins->txtOnScene.get();
    bool opening = !giant->isVideo && !giant->isDead;
    if (opening) {
      if (txt->gameObject()->activeSelf()) log.banner = txt->text;
      engine::Transform* followed = game::CameraManager::instance->player.get();
      log.cameraOnGiantInOpening &= followed && followed == (giant->cameraFocus ? giant->cameraFocus : giant->trans).get();
      log.runnerHeldInOpening &= runner.isEndGame;
    }
    if (giant->isVideo && log.releaseFrame < 0) log.releaseFrame = engine::Time::frameCount;
    bool fighting = giant->isVideo && !log.stunned;
    if (fighting && giant->bullets.size() > bulletsBefore) log.throwsAfterRelease += static_cast<int>(giant->bullets.size() - bulletsBefore);
    if (fighting && giant->isShake) log.shookAfterRelease = true;
    bulletsBefore = giant->bullets.size();
    for (auto& pool : giant->magmas)
      if (std::find(log.pools.begin(), log.pools.end(), pool) == log.pools.end()) {
        log.pools.push_back(pool);
        log.poolHeights.push_back(pool->transform().position().y);
        log.poolAhead.push_back(pool->transform().position().z - runner.trans->position().z);
      }
    if (!log.stunned && giant->anim->IsPlaying("Stun")) log.stunned = true;
    if (!log.stunned)
      for (auto& pool : log.pools) log.poolLostBeforeStun |= !pool || !pool->activeInHierarchy();
    return !h.traceEvents("level_end").empty();
  }, 120.0);
  auto ends = h.traceEvents("level_end");
  log.won = !ends.empty() && ends.front().value("result", "") == "win";
  if (log.releaseFrame >= 0) {
    // The giant is silent from the release on, until it is stunned.
    for (const char* sound : {"Boss_Atk", "Boss_Jump", "Boss_Stone"}) {
      EXPECT_GT(SoundsNamed(h, sound), 0) << sound;
      int64_t stunFrame = 0;
      for (const auto& s : h.traceEvents("sound"))
        if (s.value("name", "") == "Boss_Stun") stunFrame = s.value("frame", int64_t{0});
      int late = 0;
      for (const auto& s : h.traceEvents("sound")) {
        int64_t f = s.value("frame", int64_t{0});
        if (s.value("name", "") == sound && f > log.releaseFrame && f < stunFrame) ++late;
      }
      EXPECT_EQ(late, 0) << sound << " after the release";
    }
  }
  return log;
}

TEST(BossFight, TheOpeningAnnouncesTheGiantThenTheRunnerFightsOnInSilence) {
  struct Case {
    int map;
    const char* banner;
  };
  for (Case c : {Case{kStoneMap, "Defeat Giant Stoneman"}, Case{kMagmaMap, "Defeat Giant Magma"}}) {
    FightLog log = PlayFight(c.map, 3);
    EXPECT_EQ(log.banner, c.banner);
    EXPECT_TRUE(log.cameraOnGiantInOpening) << c.banner;
    EXPECT_TRUE(log.runnerHeldInOpening) << c.banner;
    EXPECT_GE(log.releaseFrame, 0) << c.banner;
    EXPECT_GT(log.throwsAfterRelease, 0) << c.banner;
    EXPECT_FALSE(log.shookAfterRelease) << c.banner;
    EXPECT_TRUE(log.stunned) << c.banner;
    EXPECT_TRUE(log.won) << c.banner;
  }
}

TEST(BossFight, MagmaBouldersBurstSixAheadIntoPoolsThatStayUntilTheStun) {
  FightLog log = PlayFight(kMagmaMap, 5);
  ASSERT_FALSE(log.pools.empty());
  for (size_t i = 0; i < log.pools.size(); ++i) {
    EXPECT_FLOAT_EQ(log.poolHeights[i], -0.7f);
    // Burst on the tick the boulder came within 6; the runner may have run a step since.
    EXPECT_LE(log.poolAhead[i], 6.0f);
    EXPECT_GT(log.poolAhead[i], 5.5f);
  }
  EXPECT_FALSE(log.poolLostBeforeStun);
  EXPECT_TRUE(log.stunned);
  for (auto& pool : log.pools) EXPECT_TRUE(!pool || !pool->activeInHierarchy()) << "a pool outlived the stun";
}

TEST(BossFight, WithoutTapsTheChargeDrainsAndNoBombIsThrown) {
  test::Harness h(BossLevelOptions(false));
  BossStoneMan* giant = OpenBossMap(h, kStoneMap);
  ASSERT_NE(giant, nullptr);
  game::GameManager::instance->Button_TapToStart();
  ASSERT_TRUE(h.runUntil([&] { return giant->isVideo; }, 30.0));
  giant->Action_End();
  game::ScreenAttackBoss& screen = *game::GameManager::instance->screenAtkBoss;
  ASSERT_TRUE(screen.gameObject()->activeInHierarchy());
  EXPECT_EQ(screen.fillAmount, 0.0f);
  EXPECT_TRUE(giant->bullets.empty());

  for (int i = 0; i < 3; ++i) Tap(h);
  // Six frames drained it, but the first found nothing to take.
  EXPECT_NEAR(screen.fillAmount, 3 * 0.05f - 5 * 0.001f, 1e-5f);
  h.step(300);
  EXPECT_EQ(screen.fillAmount, 0.0f);
  EXPECT_FALSE(screen.isAttack);
  EXPECT_TRUE(screen.gameObject()->activeInHierarchy());
  EXPECT_TRUE(game::InputMove::instance->isEndGame);
  EXPECT_EQ(SoundsNamed(h, "Player_TNTExplosion"), 0);

  // Hammered to the full charge, the bomb flies and the giant falls; the next fight is a phase harder.
  for (int i = 0; i < 40 && !screen.isAttack; ++i) Tap(h);
  EXPECT_TRUE(screen.isAttack);
  EXPECT_FALSE(screen.gameObject()->activeInHierarchy());
  ASSERT_TRUE(h.runUntil([&] { return giant->anim->IsPlaying("Die"); }, 5.0));
  EXPECT_EQ(SoundsNamed(h, "Player_TNTExplosion"), 1);
  EXPECT_EQ(engine::Time::timeScale, 1.0f);
  EXPECT_EQ(giant->phaseValue, 1);
  EXPECT_TRUE(h.runUntil([&] { return !game::InputMove::instance->isEndGame; }, 5.0));
}

// The level restarted in mid-fight: the arena goes back to the pool with the level, and neither a
// boulder nor a lava pool stays on the track; the giant waits unseen for the next fight.
TEST(BossFight, ARestartInMidFightClearsTheTrack) {
  test::Harness h(BossLevelOptions(false));
  BossStoneMan* giant = OpenBossMap(h, kMagmaMap);
  ASSERT_NE(giant, nullptr);
  game::GameManager::instance->Button_TapToStart();
  ASSERT_TRUE(h.runUntil([&] { return !giant->magmas.empty() && !giant->bullets.empty(); }, 30.0));
  std::vector<engine::Ref<engine::GameObject>> left = giant->bullets;
  left.insert(left.end(), giant->magmas.begin(), giant->magmas.end());
  giant = OpenBossMap(h, kMagmaMap);
  ASSERT_NE(giant, nullptr);
  for (auto& piece : left) EXPECT_TRUE(!piece || !piece->activeInHierarchy()) << piece->name();
  EXPECT_TRUE(giant->bullets.empty());
  EXPECT_TRUE(giant->magmas.empty());
  EXPECT_FALSE(giant->trans->gameObject()->activeSelf());
}

// The runner revived at the start comes through the arena's entry again: the giant starts over with
// its opening instead of running on with the cycle it was in.
TEST(BossFight, AFightStartedAgainBeginsWithTheOpening) {
  test::Harness h(BossLevelOptions(false));
  BossStoneMan* giant = OpenBossMap(h, kStoneMap);
  ASSERT_NE(giant, nullptr);
  game::GameManager::instance->Button_TapToStart();
  ASSERT_TRUE(h.runUntil([&] { return giant->isVideo && !giant->bullets.empty(); }, 30.0));
  giant->Action_Start();
  int64_t again = engine::Time::frameCount;
  EXPECT_TRUE(giant->bullets.empty());
  EXPECT_TRUE(game::InputMove::instance->isEndGame);
  // The second of waiting before the leap-in: no hop, no throw.
  h.step(55);
  EXPECT_EQ(SoundsNamed(h, "Boss_Atk", again) + SoundsNamed(h, "Boss_Jump", again), 0);
  EXPECT_TRUE(giant->bullets.empty());
  EXPECT_EQ(giant->countAtk, 0);
  ASSERT_TRUE(h.runUntil([&] { return giant->anim->IsPlaying("Welcome"); }, 2.0));
}

}  // namespace
