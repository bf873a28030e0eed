#pragma once
// The runner's arrow of the shooting mode: flies straight for a while, then drops nose down; hits
// enemies and fight dummies for gold and goes back to the pool. An arrow that misses goes back too:
// once 10 behind the runner, once it has fallen below the level, or once it outlives its flight.
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Rigidbody;
}

namespace game {

class BulletPlayer : public engine::Component {
 public:
  bool isMove = false;
  engine::Ref<engine::Rigidbody> rig;
  bool hit = false;
  engine::vec2 velocityArrow{0.0f};
  float angle = 0.0f;
  engine::Ref<engine::GameObject> trail;

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void ReadFields(engine::FieldReader& f) override;

  // An arrow of the template from the pool, at `at` and pointing along +z, shot with `velocity`.
  static BulletPlayer* Launch(const std::string& arrowTemplate, engine::vec3 at, engine::vec3 velocity, float time);
  void Shoot(engine::vec3 velocity, float time);
  // Stopped and back in the pool at once.
  void toPool();

 private:
  engine::Routine IE_Drop(float time);

  double poolAt_ = 0.0;  // game time at which an arrow still flying has outlived its flight
};

}  // namespace game
