// Physics through the components: bodies on floors and against walls, forces, contacts and their
// safety, queries, the character mover, scale and layers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Modules.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

using namespace engine;

namespace {
btVector3 BulletVec(vec3 v) { return btVector3(v.x, v.y, v.z); }
}  // namespace

namespace {

// Counts the contact hooks it hears.
class ContactSpy : public Component {
 public:
  int triggerEnter = 0, triggerStay = 0, triggerExit = 0;
  int collisionEnter = 0, collisionStay = 0, collisionExit = 0;
  Collision lastEnter;
  void OnTriggerEnter(Collider&) override { ++triggerEnter; }
  void OnTriggerStay(Collider&) override { ++triggerStay; }
  void OnTriggerExit(Collider&) override { ++triggerExit; }
  void OnCollisionEnter(const Collision& c) override {
    ++collisionEnter;
    lastEnter = c;
  }
  void OnCollisionStay(const Collision&) override { ++collisionStay; }
  void OnCollisionExit(const Collision&) override { ++collisionExit; }
};

// Hears only that a touch goes on.
class StaySpy : public Component {
 public:
  int stays = 0;
  void OnTriggerStay(Collider&) override { ++stays; }
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() { InstallPhysics(engine, {}); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0f / 60.0f);
  }
  void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }

  GameObject* box(const char* name, vec3 position, vec3 size, bool trigger = false) {
    GameObject* g = GameObject::Create(name);
    g->transform().SetPosition(position);
    auto* c = g->AddComponent<BoxCollider>();
    c->SetSize(size);
    c->SetIsTrigger(trigger);
    return g;
  }
  // A floor whose top is at y = 0.
  GameObject* floor() { return box("Floor", vec3(0, -0.5f, 0), vec3(40, 1, 40)); }

  GameObject* ball(vec3 position, float mass = 1.0f) {
    GameObject* g = GameObject::Create("Ball");
    g->transform().SetPosition(position);
    g->AddComponent<SphereCollider>()->SetRadius(0.5f);
    g->AddComponent<Rigidbody>()->SetMass(mass);
    return g;
  }

  Engine engine;
};

// --- bodies ----------------------------------------------------------------------------------------

TEST_F(PhysicsTest, BodiesOfEachShapeFallOntoTheFloorAndRest) {
  struct Case {
    const char* shape;
    float restingY;  // of the body's origin
  };
  const Case cases[] = {{"sphere", 0.5f}, {"box", 0.25f}, {"capsule", 1.0f}};
  GameObject* ground = floor();
  ground->AddComponent<ContactSpy>();
  std::vector<GameObject*> bodies;
  float x = -6.0f;
  for (const Case& c : cases) {
    GameObject* g = GameObject::Create(c.shape);
    g->transform().SetPosition(vec3(x += 3.0f, 4.0f, 0));
    if (std::string(c.shape) == "sphere") g->AddComponent<SphereCollider>();
    if (std::string(c.shape) == "box") g->AddComponent<BoxCollider>()->SetSize(vec3(1, 0.5f, 1));
    if (std::string(c.shape) == "capsule") g->AddComponent<CapsuleCollider>();
    g->AddComponent<Rigidbody>()->SetFreezeRotation(true);
    g->AddComponent<ContactSpy>();
    bodies.push_back(g);
  }
  seconds(3.0f);
  for (size_t i = 0; i < bodies.size(); ++i) {
    SCOPED_TRACE(cases[i].shape);
    GameObject* g = bodies[i];
    EXPECT_NEAR(g->transform().position().y, cases[i].restingY, 0.03f);
    EXPECT_NEAR(glm::length(g->GetComponent<Rigidbody>()->velocity()), 0.0f, 0.05f);
    auto* spy = g->GetComponent<ContactSpy>();
    EXPECT_EQ(spy->collisionEnter, 1);
    EXPECT_GT(spy->collisionStay, 50);
    EXPECT_EQ(spy->collisionExit, 0);
    // The body hears the floor pushing it up, hit at the speed it fell with.
    EXPECT_EQ(spy->lastEnter.gameObject, ground);
    ASSERT_FALSE(spy->lastEnter.contacts.empty());
    EXPECT_GT(spy->lastEnter.contacts[0].normal.y, 0.99f);
    EXPECT_GT(spy->lastEnter.relativeVelocity.y, 5.0f);
  }
  auto* floorSpy = ground->GetComponent<ContactSpy>();
  EXPECT_EQ(floorSpy->collisionEnter, 3);
  EXPECT_LT(floorSpy->lastEnter.contacts[0].normal.y, -0.99f);
}

TEST_F(PhysicsTest, BodyMovedByCodeKeepsFallingLandsAndIsStoppedByAWall) {
  floor();
  GameObject* wall = box("Wall", vec3(0, 1, 5), vec3(4, 2, 1));  // its near face at z = 4.5
  // Shaped like the game's runner: a capsule standing on the body's origin, scaled down.
  GameObject* runner = GameObject::Create("Runner");
  runner->transform().SetPosition(vec3(0, 3, 0));
  runner->transform().SetLocalScale(vec3(0.5f));
  auto* capsule = runner->AddComponent<CapsuleCollider>();
  capsule->SetCenter(vec3(0, 1, 0));
  runner->AddComponent<Rigidbody>()->SetFreezeRotation(true);
  auto* spy = runner->AddComponent<ContactSpy>();
  auto* wallSpy = wall->AddComponent<ContactSpy>();
  // The game moves it forward by hand every frame, as the runner is moved.
  auto forward = [&] {
    Transform& t = runner->transform();
    t.SetPosition(t.position() + vec3(0, 0, 0.1f));
    engine.RunFrame(1.0f / 60.0f);
  };
  for (int i = 0; i < 30; ++i) forward();
  // Half a second of free fall, untouched by the moves.
  EXPECT_NEAR(runner->transform().position().y, 3.0f - 0.5f * 9.81f * 0.25f, 0.15f);
  EXPECT_LT(runner->GetComponent<Rigidbody>()->velocity().y, -4.0f);
  for (int i = 0; i < 150; ++i) forward();
  vec3 p = runner->transform().position();
  EXPECT_NEAR(p.y, 0.0f, 0.05f);   // on the floor
  EXPECT_LE(p.z, 4.25f + 0.02f);   // against the wall, not in it
  EXPECT_GT(p.z, 4.15f);
  // Stopped short of the wall, it still touches it: once on arrival, then for as long as it presses.
  EXPECT_EQ(spy->collisionEnter, 2);  // the wall and the floor
  EXPECT_EQ(spy->collisionExit, 0);
  EXPECT_EQ(wallSpy->collisionEnter, 1);
  EXPECT_GT(wallSpy->collisionStay, 60);
  EXPECT_EQ(wallSpy->lastEnter.gameObject, runner);
  ASSERT_FALSE(wallSpy->lastEnter.contacts.empty());
  EXPECT_GT(wallSpy->lastEnter.contacts[0].normal.z, 0.99f);
}

// A level restart puts the runner back at the start while its body is switched off and on: the body
// starts there, not stopped at whatever stands between the two places.
TEST_F(PhysicsTest, ABodyMadeAfreshStartsWhereItsObjectIs) {
  floor();
  box("Wall", vec3(0, 1, 5), vec3(4, 2, 1));
  GameObject* runner = ball(vec3(0, 0.5f, 10));
  frames(10);
  auto* body = runner->GetComponent<Rigidbody>();
  body->SetIsKinematic(true);
  runner->transform().SetPosition(vec3(0, 0.5f, 0));
  body->SetIsKinematic(false);
  frames(5);
  EXPECT_NEAR(runner->transform().position().z, 0.0f, 0.01f);
}

TEST_F(PhysicsTest, ForcesChangeVelocityByTheirMode) {
  struct Case {
    ForceMode mode;
    float mass;
    vec3 amount;
    vec3 expected;  // Δv after one step
  } cases[] = {
      {ForceMode::Impulse, 2.0f, vec3(4, 0, 0), vec3(2, 0, 0)},
      {ForceMode::Impulse, 0.5f, vec3(0, 1, 1), vec3(0, 2, 2)},
      {ForceMode::VelocityChange, 5.0f, vec3(0, 3, 0), vec3(0, 3, 0)},
      {ForceMode::Force, 2.0f, vec3(100, 0, 0), vec3(100 / 2.0f * 0.02f, 0, 0)},
      {ForceMode::Acceleration, 4.0f, vec3(0, 0, 50), vec3(0, 0, 50 * 0.02f)},
  };
  for (const Case& c : cases) {
    GameObject* g = ball(vec3(0, 10, 0), c.mass);
    auto* body = g->GetComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity(vec3(1, 0, 0));
    body->AddForce(c.amount, c.mode);
    engine.RunFrame(0.02f);
    EXPECT_NEAR(glm::length(body->velocity() - vec3(1, 0, 0) - c.expected), 0.0f, 1e-3f)
        << "mode " << static_cast<int>(c.mode) << " mass " << c.mass;
    DestroyImmediate(g);
  }
}

TEST_F(PhysicsTest, FrozenAxesDoNotMove) {
  floor();
  GameObject* g = ball(vec3(0, 2, 0));
  auto* body = g->GetComponent<Rigidbody>();
  RigidbodyConstraints c;
  c.freezePositionX = true;
  c.freezePositionY = true;
  body->SetConstraints(c);
  body->AddForce(vec3(3, 3, 3), ForceMode::VelocityChange);
  seconds(0.5f);
  vec3 p = g->transform().position();
  EXPECT_FLOAT_EQ(p.x, 0.0f);
  EXPECT_FLOAT_EQ(p.y, 2.0f);
  EXPECT_NEAR(p.z, 1.5f, 0.05f);
}

TEST_F(PhysicsTest, KinematicBodiesMovedWithMovePositionPushDynamicOnes) {
  floor();
  GameObject* b = ball(vec3(2, 0.5f, 0));
  GameObject* paddle = box("Paddle", vec3(0, 0.5f, 0), vec3(1, 1, 1));
  auto* body = paddle->AddComponent<Rigidbody>();
  body->SetIsKinematic(true);
  frames(10);
  for (int i = 1; i <= 50; ++i) {
    body->MovePosition(vec3(0.05f * i, 0.5f, 0));
    engine.RunFrame(0.02f);
  }
  EXPECT_NEAR(paddle->transform().position().x, 2.5f, 1e-4f);  // where it was sent
  EXPECT_GT(b->transform().position().x, 3.0f - 0.02f);        // the ball went ahead of it
}

// --- contacts --------------------------------------------------------------------------------------

TEST_F(PhysicsTest, PassingThroughATriggerReportsEnterAndExitOnceToBothSides) {
  struct Case {
    const char* mover;
  } cases[] = {{"dynamic body"}, {"kinematic body"}, {"character mover"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mover);
    GameObject* zone = box("Zone", vec3(0, 0, 5), vec3(2, 2, 2), true);
    auto* zoneSpy = zone->AddComponent<ContactSpy>();
    auto* stayOnly = zone->AddComponent<StaySpy>();
    GameObject* mover = GameObject::Create("Mover");
    mover->transform().SetPosition(vec3(0, 0, 0));
    auto* moverSpy = mover->AddComponent<ContactSpy>();
    CharacterController* cc = nullptr;
    Rigidbody* body = nullptr;
    if (std::string(c.mover) == "character mover") {
      cc = mover->AddComponent<CharacterController>();
      cc->SetHeight(1.0f);
    } else {
      mover->AddComponent<SphereCollider>();
      body = mover->AddComponent<Rigidbody>();
      body->SetUseGravity(false);
      body->SetIsKinematic(std::string(c.mover) == "kinematic body");
      body->SetVelocity(vec3(0, 0, 5));
    }
    for (int i = 0; i < 150; ++i) {
      if (cc) cc->Move(vec3(0, 0, 5.0f / 60.0f));
      else if (body->isKinematic()) mover->transform().SetPosition(mover->transform().position() + vec3(0, 0, 5.0f / 60.0f));
      engine.RunFrame(1.0f / 60.0f);
    }
    EXPECT_GT(mover->transform().position().z, 8.0f);  // a trigger never pushes
    for (ContactSpy* spy : {zoneSpy, moverSpy}) {
      EXPECT_EQ(spy->triggerEnter, 1);
      EXPECT_EQ(spy->triggerExit, 1);
      EXPECT_GT(spy->triggerStay, 5);
      EXPECT_EQ(spy->collisionEnter, 0);
    }
    EXPECT_EQ(stayOnly->stays, zoneSpy->triggerStay);
    DestroyImmediate(zone);
    DestroyImmediate(mover);
  }
}

TEST_F(PhysicsTest, ChildColliderReportsToItsObjectAndToTheBodyObject) {
  GameObject* zone = box("Zone", vec3(0, 0, 0), vec3(2, 2, 2), true);
  GameObject* runner = GameObject::Create("Runner");
  runner->transform().SetPosition(vec3(0, 0, -3));
  auto* body = runner->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  auto* bodySpy = runner->AddComponent<ContactSpy>();
  GameObject* feet = GameObject::Create("Feet", &runner->transform());
  auto* feetCollider = feet->AddComponent<SphereCollider>();
  auto* feetSpy = feet->AddComponent<ContactSpy>();
  EXPECT_EQ(feetCollider->attachedRigidbody(), body);
  body->SetVelocity(vec3(0, 0, 6));
  seconds(0.7f);
  EXPECT_EQ(feetSpy->triggerEnter, 1);
  EXPECT_EQ(bodySpy->triggerEnter, 1);
  EXPECT_EQ(zone->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
}

TEST_F(PhysicsTest, DisabledOrIgnoredCollidersNeitherCollideNorTrigger) {
  struct Case {
    const char* how;
  } cases[] = {{"switched off"}, {"object inactive"}, {"layers ignored"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    GameObject* ground = floor();
    ground->SetLayer(9);
    GameObject* zone = box("Zone", vec3(0, 2, 0), vec3(2, 1, 2), true);
    zone->SetLayer(9);
    auto* zoneSpy = zone->AddComponent<ContactSpy>();
    GameObject* b = ball(vec3(0, 4, 0));
    std::string how = c.how;
    for (GameObject* g : {ground, zone}) {
      if (how == "switched off") g->GetComponent<BoxCollider>()->SetEnabled(false);
      if (how == "layers ignored") Physics::IgnoreLayerCollision(0, 9);
    }
    if (how == "object inactive") {
      // The spy sits on an active object holding the inactive collider as a child.
      zone->SetActive(false);
      ground->SetActive(false);
    }
    RaycastHit hit;
    if (how != "layers ignored") {  // the matrix is for contacts; a ray names its own layers
      EXPECT_FALSE(Physics::Raycast(vec3(0, 10, 0), vec3(0, -1, 0), 20.0f, hit, LayerMask::Of(9)));
    }
    seconds(1.5f);
    EXPECT_LT(b->transform().position().y, -2.0f);  // fell through
    EXPECT_EQ(zoneSpy->triggerEnter, 0);
    Physics::IgnoreLayerCollision(0, 9, false);
    DestroyImmediate(ground);
    DestroyImmediate(zone);
    DestroyImmediate(b);
  }
}

TEST_F(PhysicsTest, SwitchingAColliderBackOnRestoresIt) {
  GameObject* ground = floor();
  auto* collider = ground->GetComponent<BoxCollider>();
  collider->SetEnabled(false);
  frames(10);
  collider->SetEnabled(true);
  GameObject* b = ball(vec3(0, 2, 0));
  seconds(2.0f);
  EXPECT_NEAR(b->transform().position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsTest, SwitchingOffOrDeactivatingInsideAStepGivesOneExitToTheOtherSide) {
  for (bool deactivate : {false, true}) {
    SCOPED_TRACE(deactivate ? "deactivated" : "switched off");
    GameObject* zone = box("Zone", vec3(0, 0, 0), vec3(4, 4, 4), true);
    auto* zoneSpy = zone->AddComponent<ContactSpy>();
    GameObject* b = ball(vec3(0, 0, 0));
    b->GetComponent<Rigidbody>()->SetUseGravity(false);
    auto* ballSpy = b->AddComponent<ContactSpy>();
    frames(3);
    ASSERT_EQ(ballSpy->triggerEnter, 1);
    if (deactivate) zone->SetActive(false);
    else zone->GetComponent<BoxCollider>()->SetEnabled(false);
    frames(10);
    EXPECT_EQ(ballSpy->triggerExit, 1);
    // A deactivated object hears nothing; a switched-off collider's object still hears its exit.
    EXPECT_EQ(zoneSpy->triggerExit, deactivate ? 0 : 1);
    DestroyImmediate(zone);
    DestroyImmediate(b);
  }
}

// Destroys objects from inside the hooks: the coins it touches, or its own object.
class Destroyer : public Component {
 public:
  bool destroySelf = false;
  void OnTriggerEnter(Collider& other) override {
    if (destroySelf) DestroyImmediate(gameObject());
    else if (other.CompareTag("Coin")) DestroyImmediate(other.gameObject());
  }
};

TEST_F(PhysicsTest, DestroyingObjectsInsideContactHooksIsSafe) {
  // The runner collects coins by destroying them; a bomb destroys itself when touched.
  GameObject* runner = ball(vec3(0, 0, 0));
  runner->GetComponent<Rigidbody>()->SetUseGravity(false);
  runner->AddComponent<Destroyer>();
  auto* runnerSpy = runner->AddComponent<ContactSpy>();
  std::vector<Ref<GameObject>> coins;
  for (int i = 0; i < 3; ++i) {
    coins.emplace_back(box("Coin", vec3(0, 0, 0.2f * i), vec3(1), true));
    coins.back()->SetTag("Coin");
    coins.back()->AddComponent<ContactSpy>();
  }
  GameObject* bomb = box("Bomb", vec3(0.3f, 0, 0), vec3(1), true);
  bomb->AddComponent<Destroyer>()->destroySelf = true;
  Ref<GameObject> bombRef(bomb);
  frames(3);
  for (auto& c : coins) EXPECT_FALSE(c);
  EXPECT_FALSE(bombRef);
  // The spy comes after the destroyer on the runner: the coins were gone before it could hear of
  // them; it heard the bomb, which went only when its own side was told.
  EXPECT_EQ(runnerSpy->triggerEnter, 1);
  frames(5);
  EXPECT_EQ(runnerSpy->triggerExit, 0);  // no exit naming a destroyed collider
  EXPECT_EQ(runnerSpy->triggerStay, 0);
}

// --- queries ---------------------------------------------------------------------------------------

TEST_F(PhysicsTest, RaycastStopsAtTheFirstColliderAndRespectsTheMask) {
  GameObject* nearBox = box("Near", vec3(0, 0, 5), vec3(1));
  nearBox->SetLayer(8);
  GameObject* farBox = box("Far", vec3(0, 0, 10), vec3(1));
  GameObject* zone = box("Zone", vec3(0, 0, 2), vec3(1), true);
  struct Case {
    uint32_t mask;
    QueryTriggerInteraction triggers;
    GameObject* expected;
    float distance;
  } cases[] = {
      {LayerMask::Everything, QueryTriggerInteraction::Ignore, nearBox, 4.5f},
      {LayerMask::Everything, QueryTriggerInteraction::Collide, zone, 1.5f},
      {~LayerMask::Of(8), QueryTriggerInteraction::Ignore, farBox, 9.5f},
      {LayerMask::Of(8), QueryTriggerInteraction::UseGlobal, nearBox, 4.5f},
      {LayerMask::Of(3), QueryTriggerInteraction::Collide, nullptr, 0.0f},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    bool found = Physics::Raycast(vec3(0, 0, 0), vec3(0, 0, 2), 100.0f, hit, c.mask, c.triggers);
    ASSERT_EQ(found, c.expected != nullptr);
    if (!found) continue;
    EXPECT_EQ(hit.gameObject, c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  }
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(vec3(0, 0, 0), vec3(0, 0, 1), 4.0f, hit, LayerMask::Everything,
                                QueryTriggerInteraction::Ignore));  // too short
  auto all = Physics::RaycastAll(vec3(0, 0, 0), vec3(0, 0, 1));
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].gameObject, zone);
  EXPECT_EQ(all[1].gameObject, nearBox);
  EXPECT_EQ(all[2].gameObject, farBox);
}

// A long row of pieces, as a level lays them out, comes to rest in the broadphase's tree of resting
// objects, which is then rebuilt: rays along and across the row still meet the right pieces.
TEST_F(PhysicsTest, RaysMeetTheRightPieceOfALongRowAfterItComesToRest) {
  constexpr int kPieces = 200;
  for (int i = 0; i < kPieces; ++i) box(("Piece" + std::to_string(i)).c_str(), vec3(0, 0, 2.0f * i), vec3(1, 1, 1));
  frames(3);
  for (int i : {0, 1, 57, 120, kPieces - 1}) {
    SCOPED_TRACE(i);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(vec3(-5, 0, 2.0f * i), vec3(1, 0, 0), 10.0f, hit));
    EXPECT_EQ(hit.gameObject->name(), "Piece" + std::to_string(i));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    ASSERT_TRUE(Physics::Raycast(vec3(0, 0, 2.0f * i - 1.25f), vec3(0, 0, 1), 10.0f, hit));
    EXPECT_EQ(hit.gameObject->name(), "Piece" + std::to_string(i));
  }
  EXPECT_FALSE(Physics::Raycast(vec3(-5, 0, 1.0f), vec3(1, 0, 0), 10.0f));  // between two pieces
}

TEST_F(PhysicsTest, QueriesSeeMovedCollidersAtOnce) {
  GameObject* target = box("Target", vec3(0, 0, 5), vec3(1));
  frames(2);
  target->transform().SetPosition(vec3(0, 0, 8));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(vec3(0), vec3(0, 0, 1), 100.0f, hit));
  EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
  ASSERT_TRUE(Physics::SphereCast(vec3(0), 0.5f, vec3(0, 0, 1), 100.0f, hit));
  EXPECT_NEAR(hit.distance, 7.0f, 1e-2f);
  EXPECT_EQ(Physics::OverlapSphere(vec3(0, 0, 6.6f), 0.2f).size(), 0u);
  EXPECT_EQ(Physics::OverlapSphere(vec3(0, 0, 7.4f), 0.2f).size(), 1u);
}

// Queries skip the push to Bullet when nothing changed since the last one; each kind of change must
// still be seen by the very next query, also when it comes on top of an unseen one.
TEST_F(PhysicsTest, QueriesSeeEveryChangeSinceTheLastQuery) {
  GameObject* parent = GameObject::Create("Parent");
  GameObject* target = box("Target", vec3(0, 0, 5), vec3(1));
  target->transform().SetParent(&parent->transform());
  GameObject* tip = box("Tip", vec3(0, 0, 5), vec3(1));  // a grandchild, one unit above the target
  tip->transform().SetParent(&target->transform());
  tip->transform().SetLocalPosition(vec3(0, 1, 0));
  frames(2);
  auto nearest = [](vec3 from) -> float {
    RaycastHit hit;
    return Physics::Raycast(from, vec3(0, 0, 1), 100.0f, hit, ~LayerMask::Of(8)) ? hit.distance : -1.0f;
  };
  struct Case {
    const char* change;
    std::function<void()> apply;
    float body, tip;  // distances along the rays at the target's and the tip's height; -1: no hit
  } cases[] = {
      {"nothing", [] {}, 4.5f, 4.5f},
      {"the parent twice", [&] {
         parent->transform().SetPosition(vec3(0, 0, 1));
         parent->transform().SetPosition(vec3(0, 0, 2));
       }, 6.5f, 6.5f},
      {"the parent, then the target", [&] {
         parent->transform().SetPosition(vec3(0, 0, 0));
         target->transform().SetLocalPosition(vec3(0, 0, 7));
       }, 6.5f, 6.5f},
      {"the tip alone", [&] { tip->transform().SetLocalPosition(vec3(0, 1, -3)); }, 6.5f, 3.5f},
      {"the target's layer", [&] { target->SetLayer(8); }, -1.0f, 3.5f},
      {"its layer back", [&] { target->SetLayer(0); }, 6.5f, 3.5f},
      {"the target's size", [&] { target->GetComponent<BoxCollider>()->SetSize(vec3(1, 1, 3)); }, 5.5f, 3.5f},
      {"the tip switched off", [&] { tip->GetComponent<BoxCollider>()->SetEnabled(false); }, 5.5f, -1.0f},
      {"the tip moved while off, then on", [&] {
         tip->transform().SetLocalPosition(vec3(0, 1, -2));
         tip->GetComponent<BoxCollider>()->SetEnabled(true);
       }, 5.5f, 4.5f},
      {"the tip moved, then the target", [&] {
         tip->transform().SetLocalPosition(vec3(0, 1, -1));
         target->transform().SetLocalPosition(vec3(0, 0, 6));
       }, 4.5f, 4.5f},
      {"the tip moved, then destroyed", [&] {
         tip->transform().SetLocalPosition(vec3(0, 1, -4));
         DestroyImmediate(tip);
       }, 4.5f, -1.0f},
  };
  for (const Case& c : cases) {
    c.apply();
    EXPECT_NEAR(nearest(vec3(0, 0, 0)), c.body, 1e-3f) << c.change;
    EXPECT_NEAR(nearest(vec3(0, 1, 0)), c.tip, 1e-3f) << c.change;
  }
}

// A moved object's colliders are found through the world's own record of what each object holds; that
// record must follow every registration change, or a moved piece stays where it was for the queries.
TEST_F(PhysicsTest, AMovedObjectsCollidersFollowItThroughEveryRegistrationChange) {
  GameObject* mover = box("Mover", vec3(0, 0, 5), vec3(1));
  auto* upper = mover->AddComponent<BoxCollider>();
  upper->SetCenter(vec3(0, 2, 0));
  GameObject* child = box("Child", vec3(0, 4, 5), vec3(1));
  child->transform().SetParent(&mover->transform());
  frames(2);
  // Along the track at the object's side position: a piece left behind in Bullet is not even a candidate.
  auto nearest = [](float x, float height) -> float {
    RaycastHit hit;
    return Physics::Raycast(vec3(x, height, 0), vec3(0, 0, 1), 100.0f, hit) ? hit.distance : -1.0f;
  };
  auto* body = mover->AddComponent<Rigidbody>();
  body->SetIsKinematic(true);
  struct Case {
    const char* change;
    std::function<void()> apply;
  } cases[] = {
      {"as it is", [] {}},
      {"the upper piece off and on", [&] {
         upper->SetEnabled(false);
         upper->SetEnabled(true);
       }},
      {"its body off", [&] { body->SetEnabled(false); }},
      {"the lower piece off and on, its body on", [&] {
         mover->GetComponent<BoxCollider>()->SetEnabled(false);
         mover->GetComponent<BoxCollider>()->SetEnabled(true);
         body->SetEnabled(true);
       }},
      {"its body gone", [&] { DestroyImmediate(body); }},
  };
  float x = 0.0f;
  for (const Case& c : cases) {
    c.apply();
    frames(2);
    nearest(x, 0.0f);  // the change itself is synced here: the move below is then a move alone
    x += 3.0f;
    mover->transform().SetPosition(vec3(x, 0, 5));
    for (float height : {0.0f, 2.0f, 4.0f}) EXPECT_NEAR(nearest(x, height), 4.5f, 1e-3f) << c.change << " at " << height;
  }
}

// A shape's own ray test, which the queries use, must agree with Bullet's ray test on every kind of
// shape, turned and scaled, from all around; a ray that starts inside meets the shape at once.
TEST_F(PhysicsTest, ACollidersOwnRayTestAgreesWithTheWorlds) {
  struct Shape {
    const char* name;
    std::function<Collider*(GameObject*)> make;
    vec3 euler, scale;
  } shapes[] = {
      {"box", [](GameObject* g) { auto* c = g->AddComponent<BoxCollider>(); c->SetSize(vec3(1, 2, 0.5f)); return c; },
       vec3(20, 35, 10), vec3(1.5f, 1, 2)},
      {"sphere", [](GameObject* g) { auto* c = g->AddComponent<SphereCollider>(); c->SetRadius(0.7f); return c; },
       vec3(0), vec3(1, 1.4f, 1)},
      {"capsule along x", [](GameObject* g) {
         auto* c = g->AddComponent<CapsuleCollider>();
         c->SetDirection(0);
         c->SetHeight(3.0f);
         c->SetRadius(0.4f);
         return c;
       }, vec3(0, 30, 0), vec3(1)},
      {"capsule along z, offset", [](GameObject* g) {
         auto* c = g->AddComponent<CapsuleCollider>();
         c->SetDirection(2);
         c->SetCenter(vec3(0.3f, 0, 0));
         return c;
       }, vec3(40, 0, 0), vec3(0.8f, 0.8f, 1.2f)},
      {"character mover", [](GameObject* g) { return g->AddComponent<CharacterController>(); }, vec3(0), vec3(1)},
  };
  for (const Shape& shape : shapes) {
    GameObject* g = GameObject::Create(shape.name);
    g->transform().SetPosition(vec3(1, 2, 3));
    g->transform().SetEulerAngles(shape.euler);
    g->transform().SetLocalScale(shape.scale);
    Collider* c = shape.make(g);
    const vec3 centre = c->bounds().center;
    int hits = 0, misses = 0, grazing = 0;
    for (int i = 0; i < 64; ++i) {
      // Rays from a sphere of origins around the shape, aimed at points near its centre.
      float a = static_cast<float>(i) * 2.39996f, z = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / 64.0f;
      vec3 from = centre + 6.0f * vec3(std::cos(a) * std::sqrt(1 - z * z), z, std::sin(a) * std::sqrt(1 - z * z));
      vec3 aim = centre + vec3(std::sin(a * 3.0f), std::cos(a * 5.0f), std::sin(a * 7.0f)) * 0.9f;
      vec3 dir = glm::normalize(aim - from);
      PhysicsWorld::Current()->SyncTransforms();
      btCollisionWorld::ClosestRayResultCallback bullet(BulletVec(from), BulletVec(from + dir * 20.0f));
      PhysicsWorld::Current()->bullet().rayTest(BulletVec(from), BulletVec(from + dir * 20.0f), bullet);
      bool worldHit = bullet.hasHit();
      float worldDistance = bullet.m_closestHitFraction * 20.0f;
      ShapeEntry own;
      bool ownHit = c->RayEntry(from, dir, 20.0f, own);
      RaycastHit query;
      if (ownHit && Physics::Raycast(from, dir, 20.0f, query)) {
        EXPECT_NEAR(query.distance, own.distance, 1e-4f) << shape.name << " ray " << i;
        EXPECT_NEAR(glm::dot(query.normal, dir), glm::dot(own.normal, dir), 1e-4f);
      }
      // Bullet rounds a shape's corners by its margin and solves a sphere to a tolerance, so a ray
      // that grazes an edge may go either way and one at a slant may differ by a few hundredths.
      if (worldHit != ownHit) ++grazing;
      if (worldHit && ownHit) {
        EXPECT_NEAR(own.distance, worldDistance, 0.06f) << shape.name << " ray " << i;
        vec3 worldNormal(bullet.m_hitNormalWorld.x(), bullet.m_hitNormalWorld.y(), bullet.m_hitNormalWorld.z());
        EXPECT_GT(glm::dot(own.normal, glm::normalize(worldNormal)), 0.85f) << shape.name << " ray " << i;
        ++hits;
      } else if (!worldHit && !ownHit) {
        ++misses;
      }
    }
    EXPECT_GT(hits, 12) << shape.name;
    EXPECT_GT(misses, 4) << shape.name;
    EXPECT_LE(grazing, 2) << shape.name;
    ShapeEntry e;
    EXPECT_TRUE(c->RayEntry(centre, vec3(0, 0, 1), 5.0f, e) && e.inside && e.distance == 0.0f) << shape.name;
    EXPECT_FALSE(Physics::Raycast(centre, vec3(0, 0, 1), 5.0f)) << shape.name << ": a query from inside meets nothing";
    EXPECT_FALSE(c->RayEntry(centre + vec3(0, 0, -8), vec3(0, 0, 1), 4.0f, e)) << shape.name << ": too short";
    EXPECT_FALSE(c->RayEntry(centre + vec3(0, 0, -8), vec3(0, 0, -1), 20.0f, e)) << shape.name << ": behind";
    DestroyImmediate(g);
  }
}

TEST_F(PhysicsTest, OverlapBoundsFindsEachPieceWhoseBoundsMeetTheBox) {
  GameObject* bodyObject = GameObject::Create("Body");
  bodyObject->AddComponent<Rigidbody>()->SetIsKinematic(true);
  GameObject* nearPiece = box("Near piece", vec3(0, 0, 2), vec3(1));
  GameObject* farPiece = box("Far piece", vec3(0, 0, 9), vec3(1));
  nearPiece->transform().SetParent(&bodyObject->transform());
  farPiece->transform().SetParent(&bodyObject->transform());
  GameObject* zone = box("Zone", vec3(1, 0, 4), vec3(1), true);
  GameObject* other = box("Other layer", vec3(-1, 0, 3), vec3(1));
  other->SetLayer(8);
  box("Aside", vec3(5, 0, 3), vec3(1));
  frames(1);
  Bounds region;
  region.center = vec3(0, 0, 3);
  region.extents = vec3(1.6f, 0.5f, 2.0f);
  auto names = [](const std::vector<Collider*>& found) {
    std::vector<std::string> out;
    for (Collider* c : found) out.push_back(c->gameObject()->name());
    std::sort(out.begin(), out.end());
    return out;
  };
  using Names = std::vector<std::string>;
  EXPECT_EQ(names(Physics::OverlapBounds(region, LayerMask::Everything, QueryTriggerInteraction::Collide)),
            (Names{"Near piece", "Other layer", "Zone"}));
  EXPECT_EQ(names(Physics::OverlapBounds(region, ~LayerMask::Of(8), QueryTriggerInteraction::Ignore)), (Names{"Near piece"}));
  zone->transform().SetPosition(vec3(1, 0, 20));  // seen where it is now
  EXPECT_EQ(names(Physics::OverlapBounds(region, LayerMask::Everything, QueryTriggerInteraction::Collide)),
            (Names{"Near piece", "Other layer"}));
}

// A sphere finds a shape only where it reaches the shape itself, not just its box: turned, scaled and
// capsule shapes leave corners of their boxes empty.
TEST_F(PhysicsTest, OverlapSphereMeetsTheShapeNotItsBounds) {
  GameObject* turned = box("Turned box", vec3(0, 0, 0), vec3(2, 2, 2));
  turned->transform().SetEulerAngles(vec3(0, 45, 0));  // corners at x, z = +-1.414
  GameObject* ball = GameObject::Create("Scaled sphere");
  ball->transform().SetPosition(vec3(10, 0, 0));
  ball->transform().SetLocalScale(vec3(2));
  ball->AddComponent<SphereCollider>()->SetRadius(0.5f);  // radius 1 in the world
  GameObject* pill = GameObject::Create("Capsule along x");
  pill->transform().SetPosition(vec3(20, 0, 0));
  auto* capsule = pill->AddComponent<CapsuleCollider>();
  capsule->SetDirection(0);
  capsule->SetRadius(0.5f);
  capsule->SetHeight(3.0f);  // caps' centres at x = 19 and 21
  frames(1);
  struct Case {
    vec3 centre;
    float radius;
    const char* found;  // nullptr: nothing
  } cases[] = {
      {vec3(1.2f, 0, 1.2f), 0.1f, nullptr},  // in the turned box's bounds, beside its face
      {vec3(0.75f, 0, 0.75f), 0.1f, "Turned box"},  // reaching its face
      {vec3(1.42f, 0, 0), 0.05f, "Turned box"},  // at its corner
      {vec3(10.8f, 0.8f, 0), 0.1f, nullptr},  // a corner of the sphere's bounds
      {vec3(10.6f, 0.6f, 0), 0.1f, "Scaled sphere"},
      {vec3(21.45f, 0.45f, 0), 0.05f, nullptr},  // beyond the cap, inside the bounds
      {vec3(21.3f, 0.3f, 0), 0.05f, "Capsule along x"},
      {vec3(20, 0.6f, 0), 0.15f, "Capsule along x"},  // touching its side
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.centre.x << ", " << c.centre.y << ", " << c.centre.z);
    std::vector<Collider*> found = Physics::OverlapSphere(c.centre, c.radius);
    if (!c.found) {
      EXPECT_TRUE(found.empty());
      continue;
    }
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->gameObject()->name(), c.found);
  }
}

TEST_F(PhysicsTest, AScaleChangeResizesTheCollider) {
  GameObject* parent = GameObject::Create("Parent");
  GameObject* target = box("Target", vec3(0, 0, 5), vec3(1));
  target->transform().SetParent(&parent->transform());
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(vec3(0), vec3(0, 0, 1), 100.0f, hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  frames(2);
  target->transform().SetLocalScale(vec3(1, 1, 4));   // 3 .. 7
  ASSERT_TRUE(Physics::Raycast(vec3(0), vec3(0, 0, 1), 100.0f, hit));
  EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
  parent->transform().SetLocalScale(vec3(1, 1, 0.5f));  // the world scale counts: 1.5 .. 3.5
  ASSERT_TRUE(Physics::Raycast(vec3(0), vec3(0, 0, 1), 100.0f, hit));
  EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
  Bounds b = target->GetComponent<BoxCollider>()->bounds();
  EXPECT_NEAR(b.min().z, 1.5f, 1e-4f);
  EXPECT_NEAR(b.max().z, 3.5f, 1e-4f);
}

TEST_F(PhysicsTest, AGrowingBodyShapeRestsHigher) {
  floor();
  GameObject* b = ball(vec3(0, 1, 0));
  seconds(1.5f);
  EXPECT_NEAR(b->transform().position().y, 0.5f, 0.03f);
  b->transform().SetLocalScale(vec3(2.0f));
  seconds(1.5f);
  EXPECT_NEAR(b->transform().position().y, 1.0f, 0.03f);
}

// --- character mover -------------------------------------------------------------------------------

class CharacterTest : public PhysicsTest {
 protected:
  CharacterController* character(vec3 feet) {
    GameObject* g = GameObject::Create("Character");
    g->transform().SetPosition(feet);
    auto* cc = g->AddComponent<CharacterController>();
    cc->SetCenter(vec3(0, 1, 0));
    return cc;
  }
  // Walks along `step` each frame, with gravity's pull.
  void walk(CharacterController* cc, vec3 step, int n) {
    for (int i = 0; i < n; ++i) {
      cc->Move(step + vec3(0, -0.2f, 0));
      engine.RunFrame(1.0f / 60.0f);
    }
  }
};

TEST_F(CharacterTest, StandsOnFloorsAndStopsAtWalls) {
  floor();
  box("Wall", vec3(0, 1, 5), vec3(4, 2, 1));
  CharacterController* cc = character(vec3(0, 1, 0));
  walk(cc, vec3(0), 30);
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(cc->transform().position().y, 0.0f, 0.03f);
  walk(cc, vec3(0, 0, 0.1f), 90);
  vec3 p = cc->transform().position();
  EXPECT_NEAR(p.z, 4.0f, 0.03f);
  EXPECT_NEAR(p.y, 0.0f, 0.03f);
  EXPECT_TRUE(cc->collisionFlags() & CollisionSides);
  EXPECT_TRUE(cc->isGrounded());
  // Sliding along the wall: the sideways part of the motion survives.
  walk(cc, vec3(0.05f, 0, 0.1f), 20);
  EXPECT_NEAR(cc->transform().position().x, 1.0f, 0.05f);
  EXPECT_NEAR(cc->velocity().x, 3.0f, 0.2f);
  EXPECT_NEAR(cc->velocity().z, 0.0f, 0.1f);
}

TEST_F(CharacterTest, ClimbsStepsUpToTheStepOffsetOnly) {
  struct Case {
    float stepHeight;
    bool climbs;
  } cases[] = {{0.2f, true}, {0.5f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stepHeight);
    GameObject* ground = floor();
    GameObject* step = box("Step", vec3(0, c.stepHeight / 2, 4), vec3(4, c.stepHeight, 2));
    CharacterController* cc = character(vec3(0, 0.05f, 0));
    walk(cc, vec3(0), 5);
    walk(cc, vec3(0, 0, 0.1f), 40);
    vec3 p = cc->transform().position();
    if (c.climbs) {
      EXPECT_NEAR(p.y, c.stepHeight, 0.03f);
      EXPECT_GT(p.z, 3.5f);
    } else {
      EXPECT_NEAR(p.y, 0.0f, 0.03f);
      EXPECT_NEAR(p.z, 2.5f, 0.03f);
    }
    EXPECT_TRUE(cc->isGrounded());
    DestroyImmediate(ground);
    DestroyImmediate(step);
    DestroyImmediate(cc->gameObject());
  }
}

// A mover on the top of a level box is settled without Bullet's casts while it only touches the
// box; on a box turned the least bit Bullet answers. Either way it lands, stands and stays put.
TEST_F(CharacterTest, StandsOnALevelBoxAsOnATurnedOne) {
  struct Case {
    float turnDegrees;
    float startHeight;
  } cases[] = {{0.0f, 0.0f}, {0.0f, 0.3f}, {0.02f, 0.0f}, {0.02f, 0.3f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "turned " << c.turnDegrees << ", from " << c.startHeight);
    GameObject* ground = floor();
    ground->transform().SetRotation(EulerToQuat(vec3(c.turnDegrees, 0.0f, 0.0f)));
    CharacterController* cc = character(vec3(0, c.startHeight, 0));
    // Landed, it keeps the skin's width above the top; put on it, it stays there.
    const float highest = c.startHeight > 0.0f ? cc->skinWidth() + 1e-3f : 1e-3f;
    walk(cc, vec3(0), 20);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_GT(cc->transform().position().y, -1e-3f);
    EXPECT_LT(cc->transform().position().y, highest);
    const float rest = cc->transform().position().y;
    walk(cc, vec3(0), 20);
    EXPECT_EQ(cc->transform().position().y, rest);
    EXPECT_TRUE(cc->isGrounded());
    // Walking on along the top keeps it there.
    walk(cc, vec3(0.05f, 0, 0.05f), 20);
    EXPECT_NEAR(cc->transform().position().y, rest, 2e-3f);
    EXPECT_NEAR(cc->transform().position().x, 1.0f, 1e-3f);
    EXPECT_TRUE(cc->isGrounded());
    DestroyImmediate(ground);
    DestroyImmediate(cc->gameObject());
  }
}

// A box put where the mover stands pushes it out at its next move, by how far it reaches in; one
// that only touches its side pushes nothing.
TEST_F(CharacterTest, ABoxPutIntoAMoverPushesItOutAndATouchingOneDoesNot) {
  struct Case {
    float reachIn;
  } cases[] = {{0.1f}, {0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reachIn);
    GameObject* ground = floor();
    CharacterController* cc = character(vec3(0, 0, 0));
    walk(cc, vec3(0), 5);
    const float x = cc->transform().position().x;
    // A wall whose face is at the capsule's side (radius 0.5), or that far inside it.
    GameObject* wall = box("Wall", vec3(0.5f - c.reachIn + 0.5f, 1, 0), vec3(1, 2, 4));
    walk(cc, vec3(0), 1);
    EXPECT_NEAR(cc->transform().position().x, x - c.reachIn, 1e-3f);
    if (c.reachIn == 0.0f) EXPECT_EQ(cc->transform().position().x, x);
    DestroyImmediate(wall);
    DestroyImmediate(ground);
    DestroyImmediate(cc->gameObject());
  }
}

TEST_F(CharacterTest, FallsWhenThereIsNoFloor) {
  CharacterController* cc = character(vec3(0, 5, 0));
  walk(cc, vec3(0), 10);
  EXPECT_FALSE(cc->isGrounded());
  EXPECT_NEAR(cc->transform().position().y, 3.0f, 1e-3f);
}

// A wall on a kinematic body, put in the mover's way in the very frame it moves, stops it where a
// wall standing there all along does, however the body got there: set by hand, sent with
// MovePosition, or carried by a parent.
TEST_F(CharacterTest, AWallMovedOnAKinematicBodyStopsAMoverInTheSameFrame) {
  using Move = std::function<void(GameObject* carrier, Rigidbody* body, vec3 to)>;
  struct Case {
    const char* how;
    Move move;  // empty: the wall stands there from the start
  } cases[] = {
      {"standing there", {}},
      {"set by hand", [](GameObject*, Rigidbody* body, vec3 to) { body->transform().SetPosition(to); }},
      {"MovePosition", [](GameObject*, Rigidbody* body, vec3 to) { body->MovePosition(to); }},
      {"its parent set by hand", [](GameObject* carrier, Rigidbody*, vec3 to) { carrier->transform().SetPosition(to); }},
  };
  const vec3 inTheWay(0, 0, 1.0f);
  float stopsAt = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    GameObject* ground = floor();
    GameObject* carrier = GameObject::Create("Carrier");
    GameObject* gate = GameObject::Create("Gate");
    gate->transform().SetParent(&carrier->transform());
    auto* body = gate->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    GameObject* wall = box("Wall", vec3(0), vec3(4, 2, 0.2f));
    wall->transform().SetParent(&gate->transform(), false);
    wall->transform().SetLocalPosition(vec3(0, 1, 0));
    carrier->transform().SetPosition(c.move ? vec3(0, 0, 40) : inTheWay);
    CharacterController* cc = character(vec3(0, 0.05f, 0));
    walk(cc, vec3(0), 10);
    // Into the way, then a long stride before any physics step could catch up.
    if (c.move) c.move(carrier, body, inTheWay);
    cc->Move(vec3(0, -0.1f, 1.5f));
    float z = cc->transform().position().z;
    if (!c.move) stopsAt = z;
    EXPECT_GT(stopsAt, 0.3f);
    EXPECT_NEAR(z, stopsAt, 1e-3f);
    EXPECT_TRUE(cc->collisionFlags() & CollisionSides);
    walk(cc, vec3(0, 0, 0.1f), 10);
    EXPECT_NEAR(cc->transform().position().z, stopsAt, 0.02f);
    DestroyImmediate(ground);
    DestroyImmediate(carrier);
    DestroyImmediate(cc->gameObject());
  }
}

// --- templates -------------------------------------------------------------------------------------

TEST_F(PhysicsTest, TemplatesSetTheAuthoredFieldsAndReportBadOnes) {
  RegisterPhysicsComponents();
  nlohmann::json doc = nlohmann::json::parse(R"({"templates": [
    {"name": "Runner", "layer": 3, "components": [
      {"type": "Rigidbody", "mass": 2, "isKinematic": true, "useGravity": false, "drag": 0.5,
       "constraints": {"freezePositionX": true, "freezeRotationY": true}},
      {"type": "CapsuleCollider", "center": [0, 1, 0], "radius": 0.3, "height": 1.8, "direction": 2},
      {"type": "SphereCollider", "radius": 2, "isTrigger": true, "enabled": false}]},
    {"name": "Broken", "components": [
      {"type": "Rigidbody", "mass": 0, "constraints": {"freezeSpin": true}},
      {"type": "CapsuleCollider", "direction": 5}]}]})");
  TemplateLibrary lib;
  std::vector<std::string> errors;
  ASSERT_TRUE(lib.Add(doc, "test.json", errors));
  GameObject* g = lib.Instantiate("Runner");
  auto* body = g->GetComponent<Rigidbody>();
  EXPECT_EQ(body->mass(), 2.0f);
  EXPECT_TRUE(body->isKinematic());
  EXPECT_FALSE(body->useGravity());
  EXPECT_EQ(body->drag(), 0.5f);
  EXPECT_TRUE(body->constraints().freezePositionX);
  EXPECT_TRUE(body->constraints().freezeRotationY);
  EXPECT_FALSE(body->constraints().freezeRotationX);
  auto* capsule = g->GetComponent<CapsuleCollider>();
  EXPECT_EQ(capsule->direction(), 2);
  EXPECT_EQ(capsule->center(), vec3(0, 1, 0));
  EXPECT_EQ(capsule->attachedRigidbody(), body);
  auto* sphere = g->GetComponent<SphereCollider>();
  EXPECT_TRUE(sphere->isTrigger());
  EXPECT_FALSE(sphere->enabled());
  errors = lib.Validate();
  std::vector<std::string> expected = {
      "test.json: /templates/1/components/0/mass: a mass must be above 0",
      "test.json: /templates/1/components/0/constraints: unknown constraint \"freezeSpin\"",
      "test.json: /templates/1/components/1/direction: expected 0 (x), 1 (y) or 2 (z)",
  };
  for (const std::string& e : expected) EXPECT_NE(std::find(errors.begin(), errors.end(), e), errors.end()) << e;
}

}  // namespace
