/*
 * Moves the player's figure through a level and turns what it touches into game events. Update
 * steers and advances the transform, FixedUpdate looks ahead for trees, checks landings and
 * shoots, and the contact handlers choose a reaction by tag. Game_Start resets the run and waits
 * with isStart set until State_Run releases it. The flag isEndGame suspends steering and forward
 * movement, not only at the end but also during showcases, boss fights and after a death. Awake
 * must have run first, since trans is used without a check.
 */
#include "runner/InputMove.h"

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/UIManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/scene/Template.h"
#include "engine/store/Store.h"
#include "engine/time/Time.h"
#include "island/House.h"
#include "level/Fx_Text.h"
#include "level/PoolingSystem.h"
#include "obstacles/BulletPlayer.h"
#include "obstacles/Feedback.h"
#include "obstacles/Puzzle.h"
#include "obstacles/PuzzleCube.h"
#include "obstacles/PuzzleJump.h"
#include "rewards/Chest.h"
#include "runner/CameraManager.h"
#include "runner/KeyManager.h"
#include "services/FirebaseManager.h"
#include "services/SoundController.h"
#include "shop/CharacterModel.h"
#include "shop/Obj_3D.h"
#include "shop/ShopManager.h"
#include "shop/WeaponChange.h"
#include "shop/WeaponModel.h"

namespace game {

using engine::vec3;

namespace {

constexpr float kSteerBound = 1.8f;    // the drag never takes the runner further out than this
// A drag over a quarter of the viewport reaches the full lean: 0.25 * 120 = 30 degrees.
constexpr float kLeanPerViewport = 120.0f;
constexpr float kLeanLimit = 30.0f;
constexpr float kLeanReturn = 50.0f;   // degrees per second back to upright
constexpr float kRayRise = 0.7f;
constexpr float kRayLength = 1.0f;
constexpr float kFrontContact = 0.7f;  // a contact this square to the forward direction is a block in front
constexpr float kGroundProbe = 0.2f;   // feet this close above a solid piece stand on it
constexpr float kStillRising = 0.1f;   // upward speed that is still the throw, not contact jitter
constexpr int kIgnoredRayLayer = 8;    // the runner's own layer
constexpr float kArrowFlight = 2.0f;
constexpr float kBoostTime = 3.0f;
constexpr float kSpinSpeed = 30.0f;
constexpr float kMountSpeed = 6.0f;
constexpr float kBoosterPad = 5.0f;
constexpr float kStartScale = 0.7f;
const vec3 kFaceCamera{0.0f, 180.0f, 0.0f};

void sound(SoundInfor SoundController::*entry) { SoundController::Play(entry); }

// A floating text back in the pool after `seconds`; a null label leaves the text as the pool had it.
void floatingText(vec3 at, const char* label, float seconds) {
  PoolingSystem* pool = PoolingSystem::instance.get();
  engine::GameObject* fx = pool ? pool->SpawnOnNewPooling(EnumPrefab::Fx_Text, at) : nullptr;
  if (!fx) return;
  pool->RemoveObject(fx, seconds);
  if (auto* text = fx->GetComponent<Fx_Text>(); text && label) text->Show(label);
}

void toPool(engine::GameObject* obj) {
  if (obj && PoolingSystem::instance) PoolingSystem::instance->RemoveObject(obj);
}

void setActive(const engine::Ref<engine::GameObject>& obj, bool active) {
  if (obj) obj->SetActive(active);
}

// A level piece may carry its tag on the piece rather than on the child that holds its collider.
engine::GameObject* taggedObject(engine::GameObject& colliderObject) {
  for (engine::GameObject* g = &colliderObject; g; g = g->parent())
    if (!g->CompareTag("Untagged")) return g;
  // With no tag up to the root the collider's own object is returned, so callers may dereference
  // the result.
  return &colliderObject;
}

// Type 0 has no number in its state name: 0 gives "Win", 2 gives "Win2".
std::string danceState(int type) { return type == 0 ? "Win" : "Win" + std::to_string(type); }

}  // namespace

// --- creation and fields -----------------------------------------------------------------------

void InputMove::ReadFields(engine::FieldReader& f) {
  f.Read("speedVerti", speedVerti);
  f.Read("speedMove", speedMove);
  f.Read("maxX", maxX);
  f.Read("forceJump", forceJump);
  f.Read("attackSpeed", attackSpeed);
  f.Read("arrowObj", arrowObj);
  f.ReadRef("posArrow", posArrow);
  f.Read("velocityArrow", velocityArrow);
  f.ReadRef("anim", anim);
  f.ReadRef("fx_spin", fx_spin);
  f.ReadRef("model", model);
  f.ReadRefs("woods", woods);
  f.Read("sizePlus", sizePlus);
  f.ReadRef("animEye", animEye);
  f.ReadRef("objFly", objFly);
  f.ReadRef("animalPig", animalPig);
  f.ReadRef("animalSheep", animalSheep);
  f.ReadRef("objTnt", objTnt);
  f.ReadRef("transTnt", transTnt);
  f.Read("idMaterial", idMaterial);
  f.ReadRef("mesh3D", mesh3D);
  f.ReadRefs("bodyParts", bodyParts);
  f.ReadRef("characterModel", characterModel);
  f.ReadRef("weapons_Hammer", weapons_Hammer);
  f.ReadRef("obj_RHand", obj_RHand);
  f.ReadRefs("weapons", weapons);
}

void InputMove::Awake() {
  if (!engine::ClaimSingleInstance(instance, this)) return;
  trans = &transform();
  rig = GetComponent<engine::Rigidbody>();
  if (!anim) anim = GetComponentInChildren<engine::Animator>(true);
  if (!characterModel) characterModel = GetComponent<CharacterModel>();
  // The base speeds, which Game_Start and Character_Run restore after a stop, a spin or a boost
  // has changed the live ones.
  speedVertiTemp = speedVerti;
  speedTemp = speedMove;
  if (rig) {
    // Kinematic until Game_Start asks for a free body, so the figure does not fall before a level
    // is there.
    rig->SetIsKinematic(true);
    rig->SetFreezeRotation(true);
  }
  forwardForce = vec3(0.0f, 0.0f, 1.0f);
  // One body material of its own for every block of the figure: authored looks are shared by colour
  // across the game, and a skin must recolour only the runner.
  if (mesh3D) {
    // Called for its effect, not its result: the mesh gets its own material here, and the loop
    // below hands that same one to the body parts. ChangeMaterial then recolours them all with one
    // write.
    mesh3D->material();
    for (auto& part : bodyParts)
      if (part) part->SetSharedMaterial(mesh3D->sharedMaterial());
  }
}

void InputMove::Start() {
  if (CameraManager::instance) CameraManager::instance->player = trans;
  play("Idle");
  // Dressed before the first frame is drawn: the record's skin, and its weapon (the level start holds it).
  if (!DataManager::Instance) return;
  // Kept as the skin now worn; ChangeMaterial falls back on it when it is asked for -6 or less.
  idCharSkin = DataManager::Instance->playerData.idCharSkin;
  Skin_Load(idCharSkin);
}

// --- controller -------------------------------------------------------------------------------

void InputMove::Update() {
  // An open shop freezes the whole tick, the track clamp included.
  if (ShopManager::Ins && ShopManager::Ins->isShowShop) return;
  vec3 p = trans->position();
  // Placed before the isEndGame test, so that a runner thrown by a push while control is off is
  // still kept within maxX.
  if (std::fabs(p.x) > maxX) trans->SetPosition(vec3(engine::Mathf::Clamp(p.x, -maxX, maxX), p.y, p.z));
  if (isEndGame) return;
  if (isStart) {
    play("Idle");
    return;
  }

  // A new press starts measuring here; without this the first difference would span the jump from
  // where the last drag ended.
  if (engine::Input::GetMouseButtonDown(0)) startPos = vec3(engine::Input::viewportPosition(), 0.0f);
  if (engine::Input::GetMouseButton(0)) {
    // Steering follows the finger's movement since the last frame, not its position.
    endPos = vec3(engine::Input::viewportPosition(), 0.0f);
    diff = endPos - startPos;
    // The lean adds up over frames: a drag of 0.1 viewport adds 12 degrees, less what the return
    // below takes back.
    angel = engine::Mathf::Clamp(angel + diff.x * kLeanPerViewport, -kLeanLimit, kLeanLimit);
    p = trans->position();
    p.x = engine::Mathf::Clamp(p.x + diff.x * speedMove * engine::Time::smoothDeltaTime, -kSteerBound, kSteerBound);
    trans->SetPosition(p);
    startPos = endPos;
  }

  // Forward movement is written to the transform, not to the body's velocity. At speedVerti 30 a
  // frame of 0.02 s covers 0.6 units.
  trans->SetPosition(trans->position() + forwardForce * engine::Time::deltaTime * speedVerti);

  // A full lean of 30 degrees takes 0.6 s to straighten. The max and min against 0 stop the return
  // at upright, where it would otherwise swing to and fro.
  float back = kLeanReturn * engine::Time::deltaTime;
  if (angel > 0.0f) angel = std::max(0.0f, angel - back);
  else if (angel < 0.0f) angel = std::min(0.0f, angel + back);
  angel = engine::Mathf::Clamp(angel, -kLeanLimit, kLeanLimit);
  leanModel(angel);
}

// Skipped while control is off, so a tree met during a showcase or the final flight does not start
// the chopping.
void InputMove::FixedUpdate() {
  if (isEndGame) return;
  engine::RaycastHit hit;
  vec3 origin = trans->position() + vec3(0.0f, kRayRise, 0.0f);
  uint32_t mask = ~engine::LayerMask::Of(kIgnoredRayLayer);
  // Pickups in front of a tree must not hide it: only solid pieces stop the runner.
  if (engine::Physics::Raycast(origin, trans->forward(), kRayLength, hit, mask, engine::QueryTriggerInteraction::Ignore) &&
      hit.gameObject &&
      hit.gameObject->CompareTag(Tag::Puzzle_Cube)) {
    // Repeats on every step while the block is in front; play ignores a state that is already
    // running, so the push clip is not restarted.
    stopAtTree(*hit.gameObject);
  }
  // isJumping is set by the jump pad alone, so spins, swims and flights keep their clips when they
  // touch the ground.
  if (isJumping && landed()) {
    isJumping = false;
    // Back to the running pose, on the mount when it rides one.
    if (anim && anim->GetCurrentState() == "Jump") play(isMounted() ? "PigRun" : "Run");
  }
  // isShoot is the gate between shots: IE_Shoot raises it and drops it after its wait.
  if (!isStart && mode == PlayMode::Run_Hit && !isShoot) ShootArrow();
}

void InputMove::ShootArrow() { StartCoroutine(IE_Shoot()); }

// attackSpeed is the pause between shots in seconds, so a smaller value shoots faster: 0.5 gives
// about two arrows a second.
engine::Routine InputMove::IE_Shoot() {
  play("RunShot");
  isShoot = true;
  vec3 at = posArrow ? posArrow->position() : trans->position();
  // Arrows back in the pool are no longer ours to put away.
  std::erase_if(arrows_, [](const engine::Ref<BulletPlayer>& a) { return !a || !a->gameObject()->activeSelf(); });
  // A launch that yields no arrow adds nothing to the list, and the wait below still applies.
  if (BulletPlayer* arrow = BulletPlayer::Launch(arrowObj, at, velocityArrow, kArrowFlight)) arrows_.emplace_back(arrow);
  co_await engine::Yielders::Get(attackSpeed);
  isShoot = false;
}

// Writes the base speed as well as the live one, so a later Character_Run or Game_Start returns to
// this speed and not to the authored one.
void InputMove::SetPlayer(PlayMode m, float speed) {
  mode = m;
  speedVerti = speed;
  speedVertiTemp = speed;
}

// Every arrow still out goes back to the pool with the level it was shot in.
void InputMove::poolArrows() {
  // Inactive arrows are skipped because they are already back in the pool and may belong to
  // someone else by the next use.
  for (const engine::Ref<BulletPlayer>& arrow : arrows_)
    if (arrow && arrow->gameObject()->activeSelf()) arrow->toPool();
  arrows_.clear();
}

// Prepares a run but does not start it: isStart keeps Update on the idle pose, facing the camera,
// until State_Run. Growth, speeds and flags of the last level are undone here, so a new per-level
// state needs its reset here too.
void InputMove::Game_Start() {
  poolArrows();
  isStart = true;
  isEndGame = false;
  isDead = false;
  isAtEnd = false;
  isJumping = false;
  speedMove = speedTemp;
  speedVerti = speedVertiTemp;
  faceCamera();
  trans->SetLocalPosition(vec3(0.0f));
  trans->SetLocalScale(vec3(kStartScale));
  // Withdraws only the game's own wish for a kinematic body; a runner held at this moment stays
  // kinematic until Character_Hold(false).
  Character_Kinematic(false);
  // The weapon on record replaces one picked up during the last level.
  if (DataManager::Instance) Weapon_Load_New(DataManager::Instance->playerData.idWeapon);
  ShowWood();
}

// Also the last step of a revive, which is why it clears isDead. It leaves isEndGame alone, so
// Revive has to clear that itself.
void InputMove::State_Run() {
  isStart = false;
  isDead = false;  // running again after a revive
  play("Run");
  faceForward();
}

void InputMove::Character_Kinematic(bool isKinematic) {
  wantsKinematic_ = isKinematic;
  applyKinematic();
}

// The velocity is cleared on holding so that the body does not resume an old throw when it is
// released.
void InputMove::Character_Hold(bool held) {
  isHeld = held;
  if (held && rig) rig->SetVelocity(vec3(0.0f));
  applyKinematic();
}

// Two independent reasons can hold the body, and it is free only when both are gone. Setting the
// body directly elsewhere would let one of them undo the other.
void InputMove::applyKinematic() {
  if (rig) rig->SetIsKinematic(wantsKinematic_ || isHeld);
}

void InputMove::Character_Push() {
  setActive(fx_spin, false);
  play("Push");
}

// Goes back to the base speeds, which ends the standstill of stopAtTree and also drops a spin or
// mount speed.
void InputMove::Character_Run() {
  speedMove = speedTemp;
  speedVerti = speedVertiTemp;
  setActive(animEye, false);
  play("Run");
}

// Closes a showcase: control, base speeds and full music volume return together, the counterpart
// of Character_Video and the halved music.
void InputMove::Puzzle_End() {
  Character_Run();
  isEndGame = false;
  music(1.0f);
}

// Borrows isEndGame to take control away; Puzzle_End gives it back. The lean is reset here because
// Update, which would straighten it, now returns early.
void InputMove::Character_Video() {
  isEndGame = true;
  angel = 0.0f;
  leanModel(0.0f);
}

void InputMove::Character_Take() { play("Take"); }

void InputMove::Booster_Speed(float value) {
  StopCoroutine(IE_Temp);
  IE_Temp = StartCoroutine(IE_Booster(value));
}

engine::Routine InputMove::IE_Booster(float value) {
  if (CameraManager::instance) CameraManager::instance->Envi_Fly_Booster(true, false);
  speedVerti += value;
  // The speed from before the boost: a runner at 10 goes to 15 with a value of 5, and base is 10
  // again.
  float base = speedVerti - value;
  co_await engine::Yielders::Get(kBoostTime);
  if (CameraManager::instance) CameraManager::instance->Envi_Fly_Booster(false, false);
  for (float t = 0.0f; t < 1.0f; t += engine::Time::deltaTime) {
    // Blends from the already reduced speed and not from the peak, so the drop is gentle at first
    // and then quicker than a straight line over the same second.
    speedVerti = engine::Mathf::Lerp(speedVerti, base, t);
    co_await engine::EndOfFrame{};
  }
}

// --- contacts -----------------------------------------------------------------------------------

void InputMove::OnTriggerEnter(engine::Collider& other) {
  // Names, tags and positions are taken from the tagged piece, which may be a parent of the
  // collider that was touched.
  engine::GameObject& obj = *taggedObject(*other.gameObject());
  const std::string& tag = obj.tag();
  // Both positions are read before a branch hides the piece or returns it to the pool.
  vec3 at = obj.transform().position();
  vec3 self = trans->position();
  GameManager* gm = GameManager::instance.get();
  CameraManager* cam = CameraManager::instance.get();

  if (tag == Tag::Stickman_Idle) {
    sound(&SoundController::Player_GoldCollect);
    Vibrate();
    ShowPooledFx(EnumPrefab::Fx_Gold, at + vec3(0.0f, 1.0f, 1.5f), 2.0f);
    floatingText(self + vec3(0.0f, 2.0f, 0.0f), "+20", 2.0f);
    obj.SetActive(false);
    if (gm) gm->Update_Gold(20);
  } else if (tag == Tag::Puzzle_Key) {
    sound(&SoundController::Fx_KeyCollect);
    Vibrate();
    ShowPooledFx(EnumPrefab::Fx_Gold, at + vec3(0.0f, 0.0f, 1.0f), 2.0f);
    floatingText(self + vec3(0.0f, 2.0f, 0.0f), nullptr, 2.0f);
    obj.SetActive(false);
    if (KeyManager::Ins) KeyManager::Ins->AddKey();
  } else if (tag == Tag::Puzzle_Complete) {
    if (SoundController::Instance) SoundController::Instance->StopSoundEffect();
    music(0.0f);
    sound(&SoundController::Player_Jump);
    play("Jump");
    Vibrate();
    faceForward();
    // Update stops advancing the runner from here on, so the impulse below, 30 of it forward, has
    // to carry the body to the end structure.
    isEndGame = true;
    push(vec3(0.0f, forceJump, 30.0f));
    hideRides();
    if (cam) {
      cam->Envi_Fly(false);
      cam->Envi_Fly_Booster(false, false);
    }
  } else if (tag == Tag::Puzzle_Spin) {
    sound(&SoundController::Player_Swirling);
    Vibrate();
    push(vec3(0.0f, forceJump, 0.0f));
    play("Spin");
    setActive(fx_spin, true);
    // Replaces the speed instead of adding to it, so a boost or mount does not stack with the
    // spin. Character_Run brings the base speed back.
    speedVerti = kSpinSpeed;
    Size_Add();
    if (cam) cam->Envi_Fly(true);
  } else if (tag == Tag::Stickman_Fight) {
    sound(&SoundController::Player_SwirlHit);
    Vibrate();
    ShowPooledFx(EnumPrefab::Fx_ExplosiveEnemy, at, 2.0f);
    toPool(&obj);
    floatingText(self + vec3(0.0f, 1.0f, 0.0f), "+1", 2.0f);
    if (gm) gm->Update_Gold(1);
  } else if (tag == Tag::Puzzle_Jump) {
    setActive(objFly, false);
    sound(&SoundController::Player_Jump);
    play("Jump");
    ShowPooledFx(EnumPrefab::Fx_JumpBoots, at, 1.0f);
    Vibrate();
    faceForward();
    isJumping = true;
    if (auto* pad = obj.GetComponentInParent<PuzzleJump>()) {
      // Without isBuff the old velocity is dropped first, so the throw is the same whether the
      // runner arrives falling or rising. With it the impulse adds to the motion already there.
      if (!pad->isBuff && rig) {
        engine::Log::Info("remove velocity");
        rig->SetVelocity(vec3(0.0f));
      }
      push(pad->forceJump);
    }
  } else if (tag == Tag::Puzzle_Swim) {
    sound(&SoundController::Player_Jump);
    play("Swim_Start");
    Vibrate();
    faceForward();
    if (auto* pad = obj.GetComponentInParent<PuzzleJump>()) push(pad->forceJump);
    if (cam) cam->Envi_Fly(false);
    hideRides();
  } else if (tag == Tag::Puzzle_Fly) {
    sound(&SoundController::Player_Jump);
    play("Fly_Start");
    Vibrate();
    faceForward();
    if (auto* pad = obj.GetComponentInParent<PuzzleJump>()) push(pad->forceJump);
    if (cam) cam->Envi_Fly(true);
  } else if (tag == Tag::Booster_Speed) {
    ShowPooledFx(EnumPrefab::Fx_Gold, at + vec3(0.0f, 1.0f, 1.5f), 2.0f);
    obj.SetActive(false);
    sound(&SoundController::Player_Jump);
    Vibrate();
    Booster_Speed(kBoosterPad);
  } else if (tag == Tag::Puzzle_Lava) {
    Character_Die();
  } else if (tag == Tag::Puzzle) {
    // A gate touched while control is off is ignored, so a running showcase is not started again
    // by a second collider.
    if (!isEndGame) puzzleGate(obj);
  } else if (tag == Tag::Animal_Run) {
    mount(obj);
  } else if (tag == Tag::WeaponChange) {
    weaponOffer(obj);
  }
}

// Both speeds go to zero, so a drag cannot slide the runner past the block. The tree is remembered
// for Tree_Cut, whose callback Character_Run sets the speeds going again.
void InputMove::stopAtTree(engine::GameObject& block) {
  speedVerti = 0.0f;
  speedMove = 0.0f;
  Character_Push();
  tree = block.GetComponentInParent<PuzzleCube>();
}

// The ray runs from the runner's middle; at the edge of the track its body can run into a block that
// the ray passes beside, and the clamp to the track keeps it from sliding off. Such a block is chopped
// as well, or the runner would push against it for ever.
void InputMove::OnCollisionStay(const engine::Collision& c) {
  if (isEndGame || !c.gameObject || !c.gameObject->CompareTag(Tag::Puzzle_Cube)) return;
  for (const engine::ContactPoint& p : c.contacts) {
    // The normal points from the block to the runner: head-on gives about -1, a side face about 0.
    // The limit of -0.7 accepts contacts up to roughly 45 degrees off the forward direction.
    if (glm::dot(p.normal, trans->forward()) < -kFrontContact) {
      stopAtTree(*c.gameObject);
      return;
    }
  }
}

void InputMove::OnCollisionEnter(const engine::Collision& c) {
  if (!c.gameObject) return;
  engine::GameObject& obj = *taggedObject(*c.gameObject);
  // Touching the end again (sliding down the chest, bouncing off the structure) starts nothing new.
  if (!isAtEnd && obj.CompareTag(Tag::Puzzle_House)) {
    // Sets isAtEnd, so the chest test below fails for the same contact and later touches are
    // ignored.
    reachEnd();
    // Holds the body still while the house is built; Character_Win, handed over as the callback,
    // frees it.
    Character_Kinematic(true);
    House* house = obj.GetComponentInParent<House>();
    // A piece without a House above it falls back on the registered one.
    if (!house) house = House::Ins.get();
    if (house) house->AutoBuilder(callback(&InputMove::Character_Win));
  }
  if (!isAtEnd && obj.CompareTag(Tag::Puzzle_Chest)) {
    reachEnd();
    if (Chest* chest = obj.GetComponentInParent<Chest>()) chest->AutoBuilder(callback(&InputMove::Character_Win));
  }
  if (obj.CompareTag(Tag::Puzzle_Lava)) Character_Die();
}

// The object's name is the stored key, so objects with the same name share one first meeting, and
// a renamed object counts as new. The flush follows at once so that the entry does not wait for a
// later save.
bool InputMove::firstMeeting(const std::string& objectName) {
  if (engine::Store::HasKey(objectName)) return false;
  engine::Store::SetInt(objectName, 1);
  engine::Store::Flush();
  return true;
}

void InputMove::puzzleGate(engine::GameObject& hit) {
  Puzzle* puzzle = hit.GetComponentInParent<Puzzle>();
  engine::GameObject& gate = puzzle ? *puzzle->gameObject() : hit;
  isVideo = firstMeeting(gate.name());
  if (isVideo) {
    music(0.5f);
    Character_Video();
    vec3 g = gate.transform().position();
    // Lines the runner up with the gate, 0.8 in front of it at its own height: a gate at z 50 puts
    // it at 49.2.
    trans->SetPosition(vec3(g.x, trans->position().y, g.z - 0.8f));
    play("Idle");
  }
  if (puzzle) puzzle->Hit(callback(&InputMove::Character_Take), isVideo);
}

void InputMove::mount(engine::GameObject& pickup) {
  // Adds to the current speed, so a mount taken during a boost is faster still: 10 becomes 16, and
  // 15 becomes 21.
  speedVerti += kMountSpeed;
  sound(&SoundController::Player_Jump);
  Vibrate();
  if (CameraManager::instance) CameraManager::instance->Envi_Fly_Booster(true, false);
  play("PigRun");
  // The pickup's name selects the ride, and showing one hides the other. A different name leaves
  // both as they were.
  if (pickup.name() == "A_P") {
    setActive(animalPig, true);
    setActive(animalSheep, false);
  } else if (pickup.name() == "A_S") {
    setActive(animalSheep, true);
    setActive(animalPig, false);
  }
  toPool(&pickup);
}

void InputMove::weaponOffer(engine::GameObject& hit) {
  WeaponChange* offer = hit.GetComponentInParent<WeaponChange>();
  engine::GameObject& drop = offer ? *offer->gameObject() : hit;
  isVideo = firstMeeting(drop.name());
  weaponOffer_Drop = &drop;
  if (offer) {
    // Switched off at once, because during a showcase the drop stays in place next to the runner
    // and could trigger again.
    if (offer->hitBox) offer->hitBox->SetEnabled(false);
    prefabWeaponOffer = offer->prefabWeapon;
    idWeaponOffer = offer->idWeapon;
  }
  music(0.5f);
  // The old weapon leaves the hand before the showcase begins, so the figure plays it
  // empty-handed.
  toPool(weapons_Current.get());
  weapons_Current = nullptr;
  if (isVideo) {
    Character_Video();
    vec3 d = drop.transform().position();
    trans->SetPosition(vec3(d.x, trans->position().y, d.z - 1.2f));
    if (CameraManager::instance) CameraManager::instance->VideoRecord_ON();
    play("Weapon");
    // The pickup itself is left open here; Anim_Weapon_Change completes it and Anim_Weapon ends
    // the showcase.
    return;
  }
  Vibrate();
  sound(&SoundController::Player_Jump);
  toPool(&drop);
  if (!prefabWeaponOffer.empty()) Weapon_Load_New(idWeaponOffer);
}

// Finishes the pickup for the showcase path with the same steps weaponOffer takes directly when
// the drop is already known. It relies on the drop and weapon stored there.
void InputMove::Anim_Weapon_Change() {
  Vibrate();
  sound(&SoundController::Player_Jump);
  toPool(weaponOffer_Drop.get());
  if (!prefabWeaponOffer.empty()) Weapon_Load_New(idWeaponOffer);
}

void InputMove::Anim_Weapon() { StartCoroutine(IE_Weapon()); }

// The run view returns after half a second and control a full second later, so the player sees the
// track again before having to steer.
engine::Routine InputMove::IE_Weapon() {
  co_await engine::Yielders::Get(0.5f);
  if (CameraManager::instance) CameraManager::instance->VideoRecord_OFF();
  co_await engine::Yielders::Get(1.0f);
  Puzzle_End();
}

// With a count of 3 the first three pieces show and the rest are hidden; without a GameManager
// none show. A count above the list size shows them all.
void InputMove::ShowWood() {
  int shown = GameManager::instance ? GameManager::instance->valueWood : 0;
  for (size_t i = 0; i < woods.size(); ++i)
    if (woods[i]) woods[i]->SetActive(static_cast<int>(i) < shown);
}

// Growth adds up over a level, and Game_Start sets the scale back to 0.7.
void InputMove::Size_Add() { trans->SetLocalScale(trans->localScale() + sizePlus); }

// Leaves the scale alone despite its name: it counts one more wood and then refreshes the carried
// pieces, in that order because ShowWood reads the count.
void InputMove::Size_Reduce() {
  Vibrate();
  floatingText(trans->position() + vec3(0.0f, 2.0f, 0.0f), "+1", 1.0f);
  if (GameManager::instance) GameManager::instance->Update_Wood(1);
  ShowWood();
}

// Does nothing without a remembered tree; reachEnd relies on that when it plays the same push clip
// at the house or chest.
void InputMove::Tree_Cut() {
  if (!tree) return;
  tree->Life_Reduce(callback(&InputMove::Character_Run), callback(&InputMove::Size_Reduce));
  sound(&SoundController::Player_WoodChopping);
}

// Reached through the callback of the house or chest. It releases the body, and the speed of zero
// keeps the winner in place while it dances.
void InputMove::Character_Win() {
  if (isDead) return;  // a structure or chest finishing after a death does not win the lost level
  Size_Add();
  Size_Add();
  Character_Kinematic(false);
  speedVerti = 0.0f;
  faceCamera();
  if (GameManager::instance) GameManager::instance->Show_Game_End();
  sound(&SoundController::Player_Dance);
  Player_Dance_Equiped();
}

void InputMove::Character_Die() {
  // Only a runner in a level it is playing can die: not one waiting on the start line, held while
  // the level is hidden, already dead, or at the end structure or chest.
  if (isStart || isHeld || isDead || isAtEnd) return;
  // Set before anything else, so a second lava contact during the fall returns above and the loss
  // is shown and reported once.
  isDead = true;
  if (SoundController::Instance) SoundController::Instance->StopAll();
  sound(&SoundController::Player_Die);
  leanModel(0.0f);
  isEye = false;
  setActive(animEye, false);
  // Takes control away first, so that the small impulse up and backwards is not fought by the
  // forward movement.
  isEndGame = true;
  Vibrate();
  faceForward();
  push(vec3(0.0f, 1.0f, -4.0f));
  play("Fall");
  if (UIManager::Ins) UIManager::Ins->ShowLose();

  GameManager* gm = GameManager::instance.get();
  if (gm && FirebaseManager::Instance) {
    auto seconds = static_cast<int64_t>(gm->duration);
    const char* lose = GameResultName(GameResult::lose);
    if (gm->isSpecialMap) FirebaseManager::Instance->Event_Random_Map_End(lose, seconds, gm->levelType);
    else if (DataManager::Instance)
      FirebaseManager::Instance->Event_Level_End(lose, seconds, DataManager::Instance->playerData.level + 1);
  }
  if (CameraManager::instance) {
    CameraManager::instance->Envi_Fly(false);
    // The true for isDead makes the camera keep its present offset instead of switching to the run
    // offset.
    CameraManager::instance->Envi_Fly_Booster(false, true);
  }
  hideRides();
  if (DataManager::Instance) Weapon_Load_New(DataManager::Instance->playerData.idWeapon);
}

void InputMove::RevivePlayer() {
  if (CameraManager::instance) CameraManager::instance->VideoRecord_OFF();
  // Every level starts at the world origin; the pickups taken and the counters stay as they are.
  teleport(vec3(0.0f));
  // Only the getting-up clip starts here; isDead and isEndGame stay set, so the runner neither
  // moves nor dies again until Revive.
  play("KipUp");
}

void InputMove::Revive() {
  isEndGame = false;
  State_Run();
}

// Puts the weapon away for the length of the fight and suspends control; IE_Attack brings the
// weapon back at its end.
void InputMove::Character_Boss_Start(engine::Transform* boss) {
  transBoss = boss;
  setActive(weapons_Current, false);
  play("Attack");
  isEndGame = true;
  setActive(objTnt, true);
}

void InputMove::Character_Boss_End(std::function<void()> callbackEnd) {
  engine::Time::timeScale = 0.6f;
  play("AttackEnd");
  // Stored before the throw starts, because IE_Attack calls it once the explosion has played.
  action = std::move(callbackEnd);
  Anim_Attack(transBoss.get());
}

void InputMove::Anim_Attack(engine::Transform* target) { StartCoroutine(IE_Attack(target)); }

// The target is held as a Ref, not a raw pointer, since a coroutine may outlive the object it was
// given. Without a target the throw ends 2 units above its own start.
engine::Routine InputMove::IE_Attack(engine::Ref<engine::Transform> target) {
  setActive(objTnt, false);
  if (transTnt) transTnt->gameObject()->SetActive(true);
  vec3 start = objTnt ? objTnt->transform().position() : trans->position();
  vec3 end = (target ? target->position() : start) + vec3(0.0f, 2.0f, 0.0f);
  // The bend point is the middle of the path raised by 1. From (0, 0, 0) to an end at (0, 2, 10)
  // it is (0, 2, 5), and at t = 0.5 the charge is at (0, 1.5, 5).
  vec3 control = start + (end - start) / 2.0f + vec3(0.0f, 1.0f, 0.0f);
  for (float t = 0.0f; t < 1.0f; t += engine::Time::deltaTime) {
    if (transTnt) transTnt->SetPosition(glm::mix(glm::mix(start, control, t), glm::mix(control, end, t), t));
    co_await engine::EndOfFrame{};
  }
  Vibrate();
  if (transTnt) transTnt->gameObject()->SetActive(false);
  sound(&SoundController::Player_TNTExplosion);
  ShowPooledFx(EnumPrefab::Fx_Explosive_Island, end, 2.0f);
  // Called before the weapon reappears, and skipped when no callback was given.
  if (action) action();
  setActive(weapons_Current, true);
}

// --- look and animation ------------------------------------------------------------------------

void InputMove::Skin_Load(int skin) {
  if (characterModel) characterModel->SetSkinModel(skin, this);
}

void InputMove::ChangeMaterial(bool isDead, int skin) {
  if (!mesh3D || !DataManager::Instance) return;
  const DataManager& data = *DataManager::Instance;
  // Values of -6 and below mean the skin now worn; -5 to -1 name no table entry and end up with
  // the runner's plain colour.
  if (skin <= -6) skin = idCharSkin;
  const Data_CharSkin* entry =
      skin >= 0 && skin < static_cast<int>(data.listCharSkin.size()) ? &data.listCharSkin[static_cast<size_t>(skin)] : nullptr;
  if (skin >= 0 && !entry) engine::Log::Error("InputMove: skin {} is not in the skin table", skin);
  auto bodyColor = [&](int index) {
    // An index outside the colour table gives white instead of reading past its end.
    return index >= 0 && index < static_cast<int>(data.listColorsChar.size()) ? data.listColorsChar[static_cast<size_t>(index)]
                                                                                : engine::vec4(1.0f);
  };

  // The material shared by the mesh and the body parts since Awake, so the changes below reach the
  // whole figure.
  engine::Material& body = *mesh3D->sharedMaterial();
  if (!entry || entry->idMaterial < 0) {
    // A skin without a colour of its own shows the runner's colour, never its texture.
    body.color = bodyColor(idMaterial);
    body.mainTexture = nullptr;
  } else {
    // Cleared first, so an entry without a texture does not keep the previous skin's picture.
    body.mainTexture = nullptr;
    if (entry->texure_Skin) {
      std::string error;
      body.mainTexture = engine::TextureFromDescription(*entry->texure_Skin, &error);
      if (!body.mainTexture) engine::Log::Error("skin \"{}\": texure_Skin: {}", entry->keyID, error);
    }
    // White leaves the texture's own colours unchanged. If the texture could not be made, the
    // entry's colour stands in for it.
    body.color = body.mainTexture ? engine::vec4(1.0f) : bodyColor(entry->idMaterial);
  }

  if (!characterModel) return;
  for (SkinModel& slot : characterModel->listSkinModel) {
    if (slot.obj_3D) slot.obj_3D->ApplyColors();
    if (slot.skinMesh3D)
      for (const auto& m : slot.skinMesh3D->materials()) m->color = engine::vec4(1.0f);
  }
}

void InputMove::Weapon_Load_New(int weapon) {
  // The old weapon goes back before the index is checked, so an unknown index leaves the hand
  // empty.
  toPool(weapons_Current.get());
  weapons_Current = nullptr;
  if (!DataManager::Instance || !PoolingSystem::instance) return;
  const auto& table = DataManager::Instance->listWeapon;
  if (weapon < 0 || weapon >= static_cast<int>(table.size())) {
    engine::Log::Error("InputMove: weapon {} is not in the weapon table", weapon);
    return;
  }
  const WeaponData& entry = table[static_cast<size_t>(weapon)];
  engine::GameObject* held = PoolingSystem::instance->Spawn_Object(entry.rightHandObject);
  if (!held) return;
  // Without a hand object the weapon hangs on the runner itself.
  HangWeapon(*held, obj_RHand ? *obj_RHand : *trans, entry);
  weapons_Current = held;
}

// Shows one of the authored weapons and hides the others; an index outside the list, such as -1,
// hides them all.
void InputMove::Weapon_Load(int index) {
  for (size_t i = 0; i < weapons.size(); ++i) setActive(weapons[i], static_cast<int>(i) == index);
}

void InputMove::Play_Dance(const std::string& state) { play(state); }

// The first equipped dance in the record wins; with none equipped the current clip runs on.
void InputMove::Player_Dance_Equiped() {
  if (!DataManager::Instance) return;
  for (const PlayerDance& d : DataManager::Instance->playerData.dances)
    if (d.isEquip) {
      play(danceState(d.type));
      return;
    }
}

void InputMove::Anim_Eye() {
  setActive(animEye, isEye);
  if (isEye) sound(&SoundController::Player_EyeGawk);
}

void InputMove::Anim_Fly() { setActive(objFly, true); }

void InputMove::Default_Face() { faceCamera(); }

// --- helpers -------------------------------------------------------------------------------------

// Asking for the state already playing lets it run on, as the frame tick asks for "Idle" every frame.
void InputMove::play(const std::string& state) {
  if (anim && anim->GetCurrentState() != state) anim->Play(state);
}

// Shared by house and chest. Setting isAtEnd here also rules out dying from now on, because
// Character_Die tests it.
void InputMove::reachEnd() {
  isAtEnd = true;
  isEndGame = true;  // the ramp has suspended control already; an end reached without one does it here
  // Forgotten before the push: the push clip's chops must not reach a tree already broken.
  tree = nullptr;
  leanModel(0.0f);
  // Stopped where it touched: the throw kept would carry the body on, past the end, once it is free.
  if (rig) rig->SetVelocity(vec3(0.0f));
  Character_Push();
}

bool InputMove::isMounted() const {
  return (animalPig && animalPig->activeSelf()) || (animalSheep && animalSheep->activeSelf());
}

bool InputMove::landed() const {
  // Just after a throw the feet are still near the pad; without this test the jump would count as
  // landed in its first steps.
  if (rig && rig->velocity().y > kStillRising) return false;
  engine::RaycastHit hit;
  uint32_t mask = ~engine::LayerMask::Of(kIgnoredRayLayer);
  // Starts 0.2 above the feet and runs 0.4 down, so it finds ground up to 0.2 below them and still
  // works when they have sunk in slightly.
  return engine::Physics::Raycast(trans->position() + vec3(0.0f, kGroundProbe, 0.0f), vec3(0.0f, -1.0f, 0.0f),
                                  2.0f * kGroundProbe, hit, mask, engine::QueryTriggerInteraction::Ignore);
}

void InputMove::faceForward() { trans->SetEulerAngles(vec3(0.0f)); }

void InputMove::faceCamera() { trans->SetEulerAngles(kFaceCamera); }

// Turns the model child alone, about the vertical axis. The runner's own forward direction stays
// straight, which the tree ray and the contact test depend on.
void InputMove::leanModel(float degrees) {
  if (model) model->SetLocalEulerAngles(vec3(0.0f, degrees, 0.0f));
}

void InputMove::hideRides() {
  setActive(objFly, false);
  setActive(animalPig, false);
  setActive(animalSheep, false);
}

// The impulse adds to the velocity the body already has; a caller that wants a fixed throw clears
// the velocity first, as the jump pad does.
void InputMove::push(vec3 impulse) {
  if (rig) rig->AddForce(impulse, engine::ForceMode::Impulse);
}

void InputMove::teleport(vec3 position) {
  trans->SetPosition(position);
  // A kinematic body is left as it is: switching it off and on would end by freeing a body that is
  // meant to be held.
  if (!rig || rig->isKinematic()) return;
  // Re-creating the body places it where the transform is, without a sweep through the level.
  rig->SetVelocity(vec3(0.0f));
  rig->SetIsKinematic(true);
  rig->SetIsKinematic(false);
}

// Callers use the volume to set the scene: half for showcases, 0 for the final jump and 1 when
// play goes on.
void InputMove::music(float volume) {
  if (SoundController::Instance)
    SoundController::Instance->PlayBackgroundSound(SoundController::Instance->InGameBg.Clip, volume, true);
}

// Wraps a method for code that may call it much later, such as a house being built. The Ref is
// tested at the time of the call, so nothing happens if the runner is gone by then.
std::function<void()> InputMove::callback(void (InputMove::*op)()) {
  return [self = engine::Ref<InputMove>(this), op] {
    if (self) (self.get()->*op)();
  };
}

}  // namespace game
