#pragma once
// On the giant's animated model: hands the animation's events to the giant's controller.
#include "engine/scene/GameObject.h"

namespace game {

class BossStoneMan;

class AnimStoneMan : public engine::Component {
 public:
  engine::Ref<BossStoneMan> boss;

  void Awake() override;
  void ReadFields(engine::FieldReader& f) override;
};

}  // namespace game
