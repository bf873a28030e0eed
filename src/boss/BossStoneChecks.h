#pragma once
// The two trigger volumes of a boss arena: the runner entering the first starts the fight, entering
// the second means it has reached the giant.
#include "engine/scene/GameObject.h"

namespace game {

class BossStoneMan;

class BossStoneCheck : public engine::Component {
 public:
  engine::Ref<BossStoneMan> boss;

  void OnTriggerEnter(engine::Collider& other) override;
  void ReadFields(engine::FieldReader& f) override;

 protected:
  virtual void reached(BossStoneMan& giant) = 0;
};

class BossStoneCheckBox : public BossStoneCheck {
 protected:
  void reached(BossStoneMan& giant) override;
};

class BossStoneCheckEnd : public BossStoneCheck {
 protected:
  void reached(BossStoneMan& giant) override;
};

}  // namespace game
