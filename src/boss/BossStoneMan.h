#pragma once
// The stone giant of the boss levels (and its magma variant): leaps into the arena when the runner
// reaches it, announces itself, then hops between three lanes throwing boulders down the track in a
// loop driven by its animation's events; it is stunned when the runner reaches it and falls to the
// bomb the player charges on the tapping screen. Magma boulders burst into lava pools ahead of the runner.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Animator;
}

namespace game {

class BossStoneMan : public engine::Component {
 public:
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Transform> transBullet;
  std::string objBullet;  // the boulder's template
  std::vector<engine::Ref<engine::GameObject>> bullets;
  float speedBullet = 0.2f;
  engine::Ref<engine::Transform> trans;
  int countAtk = 0;
  bool isVideo = false;
  bool isShake = false;
  bool isDead = false;
  int phaseValue = 0;
  bool isMagma = false;
  std::vector<engine::Ref<engine::GameObject>> magmas;
  std::string strMagma = "Defeat Giant Magma";
  std::string strStone = "Defeat Giant Stoneman";
  // Where the camera looks while it follows the giant: a point of the arena ahead of a body too big
  // to follow at the runner's close range, still while the giant leaps. The body itself when unset.
  engine::Ref<engine::Transform> cameraFocus;

  // Lanes of the throws by countAtk: the first boulder, then the second of phase 1 and of phase 2.
  static constexpr float kLaneFirst[3] = {-1.3f, 1.3f, 0.0f};
  static constexpr float kLaneSecond[2][3] = {{1.3f, 0.0f, -1.3f}, {0.0f, -1.3f, 1.3f}};
  // Where the hops land by countAtk.
  static constexpr float kHopX[3] = {1.1f, -0.1f, -1.4f};
  static constexpr float kLeapSeconds = 0.5f;
  static constexpr float kLeapWait = 0.2f;
  static constexpr float kOpeningWait = 1.0f;
  static constexpr float kShakeSeconds = 0.5f;
  static constexpr float kMagmaAhead = 6.0f;
  static constexpr float kMagmaHeight = -0.7f;
  static constexpr float kPassedBehind = 5.0f;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void ReadFields(engine::FieldReader& f) override;

  void Action_Start();
  void Action_End();
  void Action_BeAttack();
  void Anim_Attack();
  void Anim_Jump();
  void ShakeCam();
  void Anim_Gru();
  void Anim_Die();

  // The boulder the giant leads with at this countAtk, and the second one of phases 1 and 2 (none in 0).
  static float FirstLane(int countAtk) { return kLaneFirst[countAtk]; }
  static bool SecondLane(int phase, int countAtk, float& x);

 private:
  engine::Routine IE_Leap(engine::vec3 start, engine::vec3 end, bool opening);
  void throwBoulder(float x);
  // Every boulder and lava pool back to the pool.
  void clearField();
  void shake();
  void followGiant(bool giant);
  // The giant's body where the level put it; a pooled arena starts the next fight from there.
  engine::vec3 homeLocal_{0.0f};
  bool homeKnown_ = false;
};

}  // namespace game
