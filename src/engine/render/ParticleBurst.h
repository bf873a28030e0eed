#pragma once
// A burst of small cubes or quads flung out from the object: sparkles, explosions, build dust,
// fireworks. Particles live in world space, fly out within `spread` degrees of the object's up,
// fall with `gravity`, and shrink and fade from the start to the end values over their life.
// The simulation is cheap and runs headless too (it draws no random numbers from the game's generator).
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/scene/Component.h"

namespace engine {

enum class ParticleShape { Cube, Quad };

class ParticleBurst : public Component {
 public:
  struct Particle {
    vec3 position;
    vec3 velocity;
    vec3 spinAxis;
    float spinSpeed;  // degrees per second
    float age;
    float life;
  };

  int count = 20;
  float speed = 4.0f;
  float spread = 60.0f;  // degrees from the object's up; 180 flings in every direction
  float gravity = 9.8f;
  float lifetime = 0.8f;
  float startSize = 0.15f;
  float endSize = 0.0f;
  vec4 startColor{1.0f, 0.84f, 0.0f, 1.0f};
  vec4 endColor{1.0f, 0.55f, 0.0f, 1.0f};
  ParticleShape shape = ParticleShape::Cube;
  bool playOnAwake = true;  // plays each time the component is enabled (pooled effects)

  ParticleBurst();
  ~ParticleBurst() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void ReadFields(FieldReader& fields) override;

  // Throws a fresh burst from where the object is now (particles still flying keep flying).
  void Play();
  void Clear() { particles_.clear(); }
  bool isPlaying() const { return !particles_.empty(); }
  const std::vector<Particle>& particles() const { return particles_; }
  float SizeAt(const Particle& p) const;
  vec4 ColorAt(const Particle& p) const;
  // True when some particle is drawn see-through at some point of its life.
  bool blends() const { return startColor.a < 1.0f || endColor.a < 1.0f; }

  static const std::vector<ParticleBurst*>& enabledBursts() { return enabled_; }

 private:
  float unit() { return static_cast<float>(random_.Next() >> 8) / static_cast<float>(1 << 24); }
  std::vector<Particle> particles_;
  Pcg32 random_;
  uint64_t plays_ = 0;
  static inline std::vector<ParticleBurst*> enabled_;
};

}  // namespace engine
