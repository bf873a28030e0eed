// Particle bursts: where they fly, how they fall and fade, and replaying pooled effects.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/ParticleBurst.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

// Drives particle bursts through an engine at a fixed 60 frames per second and checks their
// launch, fall, end and replay. make() hands back a burst with nothing in flight, a test sets its
// fields and starts it with Play() or by switching its object on, and step() then moves time
// forward. Fields have to be set before the burst starts to shape its launch.
class ParticleTest : public ::testing::Test {
 protected:
  ParticleBurst* make(vec3 at, float spread) {
    GameObject* go = GameObject::Create("Burst");
    go->transform().SetPosition(at);
    auto* b = go->AddComponent<ParticleBurst>();
    b->Clear();  // the burst thrown on enable used the defaults
    b->spread = spread;
    return b;
  }
  void step(int frames) {
    for (int i = 0; i < frames; ++i) engine.RunFrame(1.0f / 60.0f);
  }
  Engine engine;
};

TEST_F(ParticleTest, FlyWithinTheSpreadAroundUpThenFallAndAreGoneAfterTheirLife) {
  ParticleBurst* straight = make(vec3(0, 1, 0), 0.0f);
  ParticleBurst* cone = make(vec3(5, 1, 0), 30.0f);
  cone->gameObject()->transform().SetEulerAngles(vec3(0, 0, -90));  // its up now points along +x
  straight->Play();
  cone->Play();
  ASSERT_EQ(straight->particles().size(), 20u);
  for (const auto& p : straight->particles()) {
    EXPECT_NEAR(glm::length(vec3(p.velocity.x, 0, p.velocity.z)), 0.0f, 1e-4f);
    EXPECT_GT(p.velocity.y, 0.0f);
    // Exact equality holds because no frame has run since Play().
    EXPECT_EQ(p.position, vec3(0, 1, 0));
  }
  for (const auto& p : cone->particles()) {
    float angle = std::acos(glm::dot(glm::normalize(p.velocity), vec3(1, 0, 0))) * Mathf::Rad2Deg;
    EXPECT_LE(angle, 30.0f + 1e-3f);
  }

  step(1);
  float rising = straight->particles()[0].velocity.y;
  step(6);
  // Six frames last 0.1 s, so the upward speed must drop by 0.98, with nothing else slowing it.
  EXPECT_NEAR(straight->particles()[0].velocity.y, rising - 9.8f * 6 / 60.0f, 1e-3f) << "gravity pulls at 9.8";
  // This refers into the burst's own list, so use it only before the next step, which removes the
  // particles.
  const auto& p = straight->particles()[0];
  EXPECT_LT(straight->SizeAt(p), straight->startSize);
  EXPECT_NE(straight->ColorAt(p), straight->startColor);
  step(60);  // past the longest life (lifetime 0.8 s)
  EXPECT_FALSE(straight->isPlaying());
  EXPECT_FALSE(cone->isPlaying());
}

TEST_F(ParticleTest, PlaysAgainEachTimeItIsSwitchedOn) {
  ParticleBurst* b = make(vec3(0), 60.0f);
  b->count = 5;
  GameObject* go = b->gameObject();
  go->SetActive(false);
  EXPECT_FALSE(b->isPlaying()) << "switching off drops the flying particles";
  go->SetActive(true);
  // Five, not the default 20, shows that switching on reads the current count.
  EXPECT_EQ(b->particles().size(), 5u);
  b->playOnAwake = false;
  go->SetActive(false);
  go->SetActive(true);
  // Five particles were flying before this switch, so they must have been dropped and no new ones
  // thrown.
  EXPECT_FALSE(b->isPlaying());
}

TEST_F(ParticleTest, TwoRunsGiveTheSameBursts) {
  // Each run has its own engine and returns the position by value, before that engine is
  // destroyed. The results are compared exactly, so any randomness has to restart identically.
  auto run = [] {
    Engine e;
    GameObject* go = GameObject::Create("Burst");
    auto* b = go->AddComponent<ParticleBurst>();
    for (int i = 0; i < 10; ++i) e.RunFrame(1.0f / 60.0f);
    return b->particles().front().position;
  };
  EXPECT_EQ(run(), run());
}

}  // namespace
