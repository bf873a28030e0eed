#pragma once
// Sits on the animated model and relays the events of the runner's clips to the runner.
#include "engine/scene/GameObject.h"

namespace game {

class InputMove;

class MinecraftController : public engine::Component {
 public:
  engine::Ref<InputMove> player;

  void Awake() override;
  void ReadFields(engine::FieldReader& f) override;

  void Attack();
  void Event_Revive();
  void Event_Eye();
  void Foot();
  void Fly_Start();
  void Event_Weapon();
  void Event_WeaponChange();
};

}  // namespace game
