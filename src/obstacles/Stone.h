#pragma once
// A stone that waits on the track and rolls at the runner once it comes within `range`; it goes
// away for good when the runner is past it.
#include "engine/scene/GameObject.h"

namespace engine {
class Rigidbody;
}

namespace game {

class Stone : public engine::Component {
 public:
  engine::Ref<engine::Rigidbody> rig;
  float range = 20.0f;
  engine::Ref<engine::Transform> playerPos;
  bool isMove = false;

  static constexpr float kRollSpeed = 5.0f;
  static constexpr float kBehindRunner = -2.0f;

  void OnEnable() override;
  void Start() override;
  void FixedUpdate() override;
  void ReadFields(engine::FieldReader& f) override;
};

}  // namespace game
