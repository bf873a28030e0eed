#pragma once
// An enemy that walks at the runner once it is within `range`, and, once the runner has passed it,
// at one and a half times its speed for good.
#include "enemies/EnemyController.h"

namespace game {

class WalkingEnemy : public EnemyController {
 public:
  bool isLinear = false;
  engine::vec3 velocity{0.0f};
  engine::vec3 vMove{0.0f};
  float _curSpeed = 0.0f;

  static constexpr float kChase = 1.5f;
  static constexpr float kPassed = -1.0f;  // the runner is this far past it: it turns into a chase

  void OnEnable() override;
  void Update() override;
  void ReadFields(engine::FieldReader& f) override;

 private:
  void walkStep();
};

}  // namespace game
