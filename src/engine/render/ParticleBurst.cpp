/*
 * Simulates bursts of particles on the CPU. Play appends particles with random directions, speeds,
 * spins and lives, Update moves them and drops the expired ones, and SizeAt and ColorAt work out
 * the look from the age when asked, so neither is stored. Play reseeds the generator on each call,
 * so a burst depends on the frame, the place, its position among the enabled bursts and the number
 * of earlier plays, not on numbers drawn before.
 */
#include "engine/render/ParticleBurst.h"

#include <algorithm>
#include <cstring>

#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"

namespace engine {

ParticleBurst::ParticleBurst() : random_(Pcg32::FromSeed(0)) {}

ParticleBurst::~ParticleBurst() { OnDisable(); }

// Pooled effects are switched on again for each use, so "on awake" means each time it is enabled.
void ParticleBurst::OnEnable() {
  // Listed before Play runs, because the seed uses this burst's index in the list.
  if (std::find(enabled_.begin(), enabled_.end(), this) == enabled_.end()) enabled_.push_back(this);
  if (playOnAwake) Play();
}

void ParticleBurst::OnDisable() {
  std::erase(enabled_, this);
  particles_.clear();
}

void ParticleBurst::ReadFields(FieldReader& f) {
  f.Read("count", count);
  f.Read("speed", speed);
  f.Read("spread", spread);
  f.Read("gravity", gravity);
  f.Read("lifetime", lifetime);
  f.Read("startSize", startSize);
  f.Read("endSize", endSize);
  f.Read("startColor", startColor);
  f.Read("endColor", endColor);
  f.Read("playOnAwake", playOnAwake);
  std::string shapeName;
  if (f.Read("shape", shapeName)) {
    if (shapeName == "cube") shape = ParticleShape::Cube;
    else if (shapeName == "quad") shape = ParticleShape::Quad;
    else f.Error("shape", "unknown shape \"" + shapeName + "\" (cube or quad)");
  }
  if (count < 0 || count > 10000) f.Error("count", "must be from 0 to 10000");
  if (lifetime <= 0.0f) f.Error("lifetime", "must be above 0 seconds");
  bool on = enabled();
  if (f.Read("enabled", on)) SetEnabled(on);
}

void ParticleBurst::Play() {
  const Transform& t = transform();
  vec3 origin = t.position();
  quat frame = t.rotation();
  float cosSpread = std::cos(Mathf::Clamp(spread, 0.0f, 180.0f) * Mathf::Deg2Rad);
  // Seeded from things that repeat in a repeated run (frame, place, how many bursts are on) and never
  // from the game's generator, so effects neither vary between runs nor disturb the game's draws.
  auto index = static_cast<uint64_t>(std::find(enabled_.begin(), enabled_.end(), this) - enabled_.begin());
  uint32_t bits[3];
  std::memcpy(bits, &origin, sizeof bits);
  // Counting plays_ gives two bursts from the same place in the same frame different seeds.
  random_ = Pcg32::FromSeed(static_cast<uint64_t>(Time::frameCount) * 0x9e3779b97f4a7c15ull ^ index << 40 ^ plays_++ << 20 ^
                            (uint64_t{bits[0]} ^ uint64_t{bits[1]} << 11 ^ uint64_t{bits[2]} << 22));
  for (int i = 0; i < count; ++i) {
    // Uniform over the spherical cap around up: cos(theta) uniform in [cos(spread), 1].
    float cosTheta = Mathf::LerpUnclamped(1.0f, cosSpread, unit());
    float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    float phi = unit() * 2.0f * Mathf::PI;
    vec3 dir = frame * vec3(std::cos(phi) * sinTheta, cosTheta, std::sin(phi) * sinTheta);
    // The small y offset keeps three draws of exactly 0.5 from giving a zero vector, which has no
    // direction.
    vec3 axis = glm::normalize(vec3(unit(), unit(), unit()) - 0.5f + vec3(0.0f, 1e-3f, 0.0f));
    // The defaults give speeds from 2 to 4 and lives from 0.56 to 0.8 seconds.
    particles_.push_back(Particle{origin, dir * speed * Mathf::LerpUnclamped(0.5f, 1.0f, unit()), axis,
                                  Mathf::LerpUnclamped(90.0f, 360.0f, unit()), 0.0f,
                                  lifetime * Mathf::LerpUnclamped(0.7f, 1.0f, unit())});
  }
}

void ParticleBurst::Update() {
  if (particles_.empty()) return;
  float dt = Time::deltaTime;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

// Update drops a particle when its age reaches its life, so the ratio stays below 1 for those
// still listed; halfway through, the default size is 0.075.
float ParticleBurst::SizeAt(const Particle& p) const { return Mathf::Lerp(startSize, endSize, p.age / p.life); }

vec4 ParticleBurst::ColorAt(const Particle& p) const { return glm::mix(startColor, endColor, Mathf::Clamp01(p.age / p.life)); }

}  // namespace engine
