#pragma once
// An enemy that stands and shoots: once the runner is on its way and between 5 and `range` ahead
// of it, it draws for 2.5 s, looses one arrow at the runner, lowers the bow for 1 s, and waits
// `attackSpeed` before the next draw.
#include <string>

#include "enemies/EnemyController.h"

namespace game {

class ArcherEnemy : public EnemyController {
 public:
  std::string bulletObj;
  engine::Ref<engine::Transform> canonPos;
  bool isLinear = true;
  engine::vec3 velocity{0.0f};
  engine::vec3 vMove{0.0f};
  float cdShoot = 0.0f;
  bool isShoot = false;

  static constexpr float kNearest = 5.0f;  // closer than this it only turns to the runner
  static constexpr float kDraw = 2.5f;
  static constexpr float kRecover = 1.0f;
  static constexpr float kArrowSpeed = 5.0f;

  void OnEnable() override;
  void Update() override;
  void ReadFields(engine::FieldReader& f) override;

 private:
  engine::Routine IE_Shoot();
  void fire();
};

}  // namespace game
