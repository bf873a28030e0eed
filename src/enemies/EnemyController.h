#pragma once
// What every enemy of the track shares: hit points, facing the runner without tilting, and the
// downward pull it moves by each frame. Distances are along the track (the enemy's z minus the
// runner's): positive ahead of the runner, negative behind it.
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "enemies/IHealth.h"

namespace engine {
class Animator;
class CharacterController;
}  // namespace engine

namespace game {

enum class EnemyType : int { Walk = 0, Archer = 1, Boss = 2 };

class EnemyController : public engine::Component, public IHealth {
 public:
  engine::Ref<engine::CharacterController> controller;
  engine::Ref<engine::Animator> anim;
  float moveSpeed = 0.0f;
  float attackSpeed = 0.0f;
  float range = 0.0f;
  int hp = 1;
  bool isDead = false;
  bool isMove = false;
  bool isBoss = false;
  engine::Ref<engine::GameObject> player;
  float gravity = -9.8f;

  // An enemy this far behind the runner is left behind for good.
  static constexpr float kLeftBehind = -10.0f;

  void Awake() override;
  void OnEnable() override;
  void ReadFields(engine::FieldReader& f) override;

  void DegHp(int damage) override;
  void Dead();

 protected:
  // The runner's distance along the track; false while there is no runner.
  bool distanceToRunner(float& d) const;
  // Down the track with `isLinear`, else towards the runner; only ever about the vertical axis.
  void faceRunner(bool isLinear);
  // The vertical speed held at -2 unless something threw the enemy up, then pulled by `gravity`.
  void updateVertical(engine::vec3& velocity) const;
  // The character mover's move by the sideways part of `vMove` and the vertical speed.
  void moveVertical(engine::vec3 velocity, engine::vec3 vMove);
  void playOnce(const char* state);

 private:
  int authoredHp_ = 1;  // a level piece back from the pool starts whole
};

}  // namespace game
