// Tween values at given times, loops, kills and destroyed targets.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/time/Tween.h"

using namespace engine;

namespace {

class TweenTest : public ::testing::Test {
 protected:
  // Steps are a fixed 1/60 s, so 60 frames are one second whatever the machine's speed.
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0f / 60.0f);
  }
  Engine engine;
};

TEST_F(TweenTest, LinearMoveReachesItsTargetAndCallsBackOnce) {
  GameObject* g = GameObject::Create("g");
  int done = 0;
  Tweens::Move(g->transform(), vec3(0, 0, 10), 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++done; });
  frames(30);
  // One frame moves z by about 0.17, so the tolerance allows for being a frame early or late.
  EXPECT_NEAR(g->transform().position().z, 5.0f, 0.2f);
  // 61 frames in all, one more than the duration needs, so rounding in the summed steps can't
  // leave the tween unfinished.
  frames(31);
  EXPECT_FLOAT_EQ(g->transform().position().z, 10.0f);
  EXPECT_EQ(done, 1);
  frames(10);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, YoyoGoesThereAndBack) {
  GameObject* g = GameObject::Create("g");
  float v = 0;
  // Each loop is one 0.5 s leg, so two Yoyo loops make one trip out and back, 60 frames in all.
  Tweens::Float(g, [&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
  frames(15);  // 0.25 s: half way out
  EXPECT_NEAR(v, 0.5f, 0.05f);
  frames(15);  // 0.5 s: at the far end
  EXPECT_NEAR(v, 1.0f, 0.05f);
  frames(15);  // 0.75 s: half way back
  EXPECT_NEAR(v, 0.5f, 0.05f);
  frames(20);  // done: back at the start
  EXPECT_FLOAT_EQ(v, 0.0f);
  EXPECT_EQ(engine.tweens().count(), 0u);
}

TEST_F(TweenTest, EndlessLoopRunsUntilKilled) {
  GameObject* g = GameObject::Create("g");
  float v = 0;
  int done = 0;
  Tweens::Float(g, [&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.1f).SetLoops(-1, LoopType::Restart).OnComplete([&] { ++done; });
  // Two seconds are about twenty passes of 0.1 s, yet done must stay 0: a restart is not a
  // completion, nor is a plain kill.
  frames(120);
  EXPECT_EQ(engine.tweens().count(), 1u);
  EXPECT_EQ(Tweens::Kill(g), 1);
  frames(1);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(engine.tweens().count(), 0u);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
  GameObject* g = GameObject::Create("g");
  int done = 0;
  Tweens::Scale(g->transform(), vec3(3), 2.0f).OnComplete([&] { ++done; });
  frames(5);
  // With true, the final value is set and the callback runs inside the call itself, as no frame
  // follows before the checks.
  Tweens::Kill(g->transform(), true);
  EXPECT_FLOAT_EQ(g->transform().localScale().x, 3.0f);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, DestroyedTargetEndsQuietly) {
  GameObject* g = GameObject::Create("g");
  int done = 0;
  Tweens::MoveLocal(g->transform(), vec3(5), 0.2f).OnComplete([&] { ++done; });
  frames(3);
  DestroyImmediate(g);
  // This runs well past the 0.2 s duration, so a completion that was still pending would have
  // shown.
  frames(30);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(engine.tweens().count(), 0u);
}

TEST_F(TweenTest, DelayAndUnscaledTime) {
  GameObject* g = GameObject::Create("g");
  float v = 0;
  Time::timeScale = 0.0f;
  // With timeScale at 0, only a tween on unscaled time can advance. The delay ends at frame 30,
  // and frame 45 is 0.25 s into the 0.5 s move, hence one half.
  Tweens::Float(g, [&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f).SetUpdate(true);
  frames(28);
  EXPECT_FLOAT_EQ(v, 0.0f);  // still in its delay
  frames(17);
  EXPECT_NEAR(v, 0.5f, 0.05f);
}

TEST_F(TweenTest, RotationTakesTheShortWay) {
  GameObject* g = GameObject::Create("g");
  g->transform().SetEulerAngles(vec3(0, 350, 0));
  Tweens::Rotate(g->transform(), vec3(0, 10, 0), 1.0f).SetEase(Ease::Linear);
  frames(30);
  float y = g->transform().eulerAngles().y;
  // Half way along the 20 degree arc is 0, which may read as just above 0 or just below 360; the
  // long way round would give 180.
  EXPECT_TRUE(y < 1.0f || y > 359.0f) << y;  // through 0, not through 180
}

// Completion callbacks that end other tweens or replace the scene in the middle of the pass.
TEST_F(TweenTest, CallbacksMayKillEverythingOrLoadASceneMidPass) {
  struct Case {
    const char* what;
    std::function<void()> act;
    int keptCalls;  // of the ten later tweens on an object kept across loads
  };
  SceneManager::Register("next", [] { GameObject::Create("fresh"); });
  // Killing everything also ends the kept object's tweens, while a load ends only those whose
  // target goes with the old scene.
  const std::vector<Case> cases = {{"kill all", [&] { engine.tweens().KillAll(); }, 0},
                                   {"load a scene", [&] { engine.LoadSceneNow("next"); }, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* scene = GameObject::Create("scene");
    GameObject* kept = GameObject::Create("kept");
    DontDestroyOnLoad(kept);
    int sceneCalls = 0, keptCalls = 0, added = 0;
    // This call is made first and shares its 0.1 s delay with call 0 of the loop below. Call 0
    // must therefore be dropped in the very pass that is running, or keptCalls would be 1 after a
    // kill of everything.
    Tweens::DelayedCall(scene, 0.1f, [&] {
      c.act();
      Tweens::DelayedCall(kept, 0.1f, [&] { ++added; });  // a tween started after the purge lives on
    });
    // Even numbers go to the kept object and odd ones to the scene's, ten each. The last is due at
    // 0.29 s, well inside the 30 frames run below.
    for (int i = 0; i < 20; ++i)
      Tweens::DelayedCall(i % 2 ? scene : kept, 0.1f + 0.01f * i, [&, i] { ++(i % 2 ? sceneCalls : keptCalls); });
    frames(30);
    EXPECT_EQ(sceneCalls, 0);
    EXPECT_EQ(keptCalls, c.keptCalls);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(engine.tweens().count(), 0u);
    // The kept object outlives a scene load, so each case removes its own.
    DestroyImmediate(kept);
  }
}

TEST(EaseCurves, EndpointsAndShape) {
  // The loop counts on InOutBounce being the last curve and on the values having no gaps; a curve
  // added after it would go unchecked.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    Ease e = static_cast<Ease>(i);
    EXPECT_FLOAT_EQ(Evaluate(e, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(Evaluate(e, 1.0f), 1.0f);
  }
  EXPECT_GT(Evaluate(Ease::OutQuad, 0.5f), 0.5f);
  EXPECT_LT(Evaluate(Ease::InQuad, 0.5f), 0.5f);
  // Eased values can pass 1, so a tween's setter may be handed values beyond its target.
  EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.0f);  // overshoots
}

}  // namespace
