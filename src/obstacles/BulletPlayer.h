#pragma once
// The runner's arrow of the shooting mode: flies straight for a while, then drops nose down; hits
// enemies and fight dummies for gold and goes back to the pool.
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

  void Shoot(engine::vec3 velocity, float time);

 private:
  engine::Routine IE_Drop(float time);
  void toPool();
};

}  // namespace game
