#pragma once
// An archer's arrow: it flies where it was shot (its body carries it) and removes itself once it
// is 10 behind the runner.
#include "engine/scene/GameObject.h"

namespace game {

class Bullet : public engine::Component {
 public:
  bool isMove = false;

  static constexpr float kLeftBehind = -10.0f;

  void Update() override;
};

}  // namespace game
