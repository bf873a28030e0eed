#pragma once
// The raid's thrower. Attack plays its "Attack" clip; the clip's Event_Attack launches the TNT from the
// cup along an arc at the target (1 s), which explodes there, hides the target and pays 500 gold; its
// Event_AttackEnd puts a fresh TNT back in the cup. When the throw is over the screen hears Attack_End.
#include "engine/scene/GameObject.h"
#include "engine/time/Routine.h"

namespace engine {
class Animator;
}

namespace game {

class Catapult : public engine::Component {
 public:
  static constexpr int kGoldPerHit = 500;
  static constexpr float kFlightSeconds = 1.0f;
  static constexpr float kArcHeight = 14.0f;   // of the arc's control point over the midpoint
  static constexpr float kAimAbove = 2.0f;     // over the target slot
  static constexpr float kAfterImpact = 1.0f, kAfterPay = 0.5f;

  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Transform> transTnt;  // the TNT that flies
  engine::Ref<engine::Transform> transAtk;  // the TNT resting in the cup
  bool isShoot = false;
  engine::Ref<engine::Transform> transtarget;

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void OnDisable() override;

  void Attack(engine::Transform* _transTarget);
  void Event_Attack();
  void Event_AttackEnd();

 private:
  engine::Routine IE_Throw(engine::vec3 start, engine::Ref<engine::Transform> target);
};

}  // namespace game
