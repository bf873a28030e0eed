#pragma once
// The player's runner: runs forward on its own, is steered by a one-finger drag, leans into the drag,
// stops in front of tree blocks, reacts to everything it touches in a level, wears the player's skin,
// weapon and dance, and fires arrows on its own in the shooting mode.
#include <functional>
#include <string>
#include <vector>

#include "core/GameTables.h"
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Animator;
class MeshRenderer;
class Rigidbody;
}  // namespace engine

namespace game {

class BulletPlayer;
class CharacterModel;
class PuzzleCube;

class InputMove : public engine::Component {
 public:
  static inline engine::Ref<InputMove> instance;

  // Steering and running.
  PlayMode mode = PlayMode::Normal;
  bool isStart = true;
  bool isEndGame = false;
  // The level is over for the runner: it died (until a revive or the next start), or it reached the
  // end structure or chest (the win is on its way). Either way nothing may kill it any more.
  bool isDead = false;
  bool isAtEnd = false;
  // The level is hidden (the home island is shown): the body is held still wherever the level flow
  // left it, so it cannot fall out of a level that is not there.
  bool isHeld = false;
  // Thrown by a jump pad: it runs again once it lands.
  bool isJumping = false;
  float speedVerti = 1.0f;
  float speedVertiTemp = 1.0f;
  float speedMove = 5.0f;
  float speedTemp = 5.0f;
  float maxX = 1.7f;
  float angel = 0.0f;
  engine::vec3 startPos{0.0f}, endPos{0.0f}, diff{0.0f};
  engine::vec3 forwardForce{0.0f, 0.0f, 1.0f};
  float forceJump = 800.0f;
  engine::Ref<PuzzleCube> tree;

  // Automatic shots of the shooting mode.
  bool isShoot = false;
  float attackSpeed = 1.0f;
  std::string arrowObj;                      // template of the arrow
  engine::Ref<engine::Transform> posArrow;   // where an arrow is created
  engine::vec3 velocityArrow{0.0f, 0.0f, 20.0f};

  engine::Coroutine IE_Temp;                 // the running speed booster
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Rigidbody> rig;
  engine::Ref<engine::Transform> trans;
  engine::Ref<engine::GameObject> fx_spin;
  engine::Ref<engine::Transform> model;      // the child whose yaw shows the lean

  // Contacts and pickups.
  std::vector<engine::Ref<engine::GameObject>> woods;
  engine::vec3 sizePlus{0.1f};
  bool isVideo = false;
  bool isEye = false;
  engine::Ref<engine::GameObject> animEye;
  engine::Ref<engine::GameObject> objFly;
  engine::Ref<engine::GameObject> animalPig, animalSheep;
  engine::Ref<engine::GameObject> weaponOffer_Drop;
  int idWeaponOffer = 0;
  std::string prefabWeaponOffer;             // template of the offered weapon; empty when none
  engine::Ref<engine::GameObject> objTnt;
  engine::Ref<engine::Transform> transTnt;
  engine::Ref<engine::Transform> transBoss;
  std::function<void()> action;

  // Look.
  int idCharSkin = 0;
  int idMaterial = 0;
  engine::Ref<engine::MeshRenderer> mesh3D;
  // The other blocks of the body; they wear mesh3D's material, so a skin colours the whole figure.
  std::vector<engine::Ref<engine::MeshRenderer>> bodyParts;
  engine::Ref<CharacterModel> characterModel;
  engine::Ref<engine::GameObject> weapons_Current;
  engine::Ref<engine::GameObject> weapons_Hammer;
  engine::Ref<engine::Transform> obj_RHand;
  std::vector<engine::Ref<engine::GameObject>> weapons;

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& c) override;
  void OnCollisionStay(const engine::Collision& c) override;
  void ReadFields(engine::FieldReader& f) override;

  // Controller.
  void SetPlayer(PlayMode mode, float speed);
  void Game_Start();
  void State_Run();
  void Character_Kinematic(bool isKinematic);
  void Character_Hold(bool held);
  void Character_Push();
  void Character_Run();
  void Puzzle_End();
  void Character_Video();
  void Character_Take();
  void Booster_Speed(float value);
  bool isStartGame() const { return isStart; }
  void ShootArrow();

  // Contacts.
  void ShowWood();
  void Size_Add();
  void Size_Reduce();
  void Tree_Cut();
  void Character_Win();
  void Character_Die();
  void RevivePlayer();
  void Revive();
  void Character_Boss_Start(engine::Transform* boss);
  void Character_Boss_End(std::function<void()> callback);
  void Anim_Attack(engine::Transform* target);
  void Anim_Weapon_Change();
  void Anim_Weapon();

  // Look and animation.
  void Skin_Load(int skin);
  void ChangeMaterial(bool isDead, int skin);
  void Weapon_Load_New(int weapon);
  void Weapon_Load(int index);
  void Play_Dance(const std::string& state);
  void Player_Dance_Equiped();
  void Anim_Eye();
  void Anim_Fly();
  void Default_Face();

 private:
  void stopAtTree(engine::GameObject& block);  // a tree block in front: stand and chop it
  engine::Routine IE_Shoot();
  void poolArrows();
  engine::Routine IE_Booster(float value);
  engine::Routine IE_Weapon();
  engine::Routine IE_Attack(engine::Ref<engine::Transform> target);

  void play(const std::string& state);
  // The end structure or chest stops the runner where it touched it (at a chest it then settles on
  // the ground in front of it and knocks there).
  void reachEnd();
  // On the ground again after a jump pad's throw, falling or standing.
  bool landed() const;
  bool isMounted() const;
  // The body is kinematic when the game asks for it or while the level is hidden.
  void applyKinematic();
  void faceForward();
  void faceCamera();
  void hideRides();
  void leanModel(float degrees);
  void push(engine::vec3 impulse);
  // Puts a dynamic body somewhere else at once instead of sweeping it there.
  void teleport(engine::vec3 position);
  void music(float volume);
  void puzzleGate(engine::GameObject& gate);
  void weaponOffer(engine::GameObject& offer);
  void mount(engine::GameObject& pickup);
  // A callback into this runner that does nothing once the runner is gone.
  std::function<void()> callback(void (InputMove::*op)());
  // The store's first-pass flag of a level object: true (and the flag stored) on the first meeting.
  static bool firstMeeting(const std::string& objectName);

  bool wantsKinematic_ = true;  // what the game last asked for; holding overrides it
  std::vector<engine::Ref<BulletPlayer>> arrows_;  // shot and maybe still out of the pool
};

}  // namespace game
