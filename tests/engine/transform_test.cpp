// Euler conventions, world/local conversions and re-parenting.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

// The tolerance is absolute and applies to each component, so a check on large coordinates may
// need a wider eps.
void expectNear(vec3 a, vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Euler, AppliedZThenXThenY) {
  // z 90 takes +x to +y; x 90 then takes +y to +z; y 90 then takes +z to +x.
  quat q = EulerToQuat(vec3(90, 90, 90));
  // Reversing the order would show here: y, then x, then z would take +x to -z, then +y, then -x.
  expectNear(q * vec3(1, 0, 0), vec3(1, 0, 0));
  // y alone turns forward to the right; x alone pitches forward down.
  expectNear(EulerToQuat(vec3(0, 90, 0)) * vec3(0, 0, 1), vec3(1, 0, 0));
  expectNear(EulerToQuat(vec3(90, 0, 0)) * vec3(0, 0, 1), vec3(0, -1, 0));
}

TEST(Euler, RoundTripsAcrossTheRange) {
  const vec3 cases[] = {{0, 0, 0},    {10, 20, 30},  {45, 300, 170}, {350, 5, 359},
                        {80, 180, 90}, {290, 45, 10}, {0, 270, 0},    {30, 0, 200}};
  for (vec3 e : cases) {
    vec3 back = QuatToEuler(EulerToQuat(e));
    // Compare rotations, not numbers: several triples give one rotation near gimbal lock.
    quat a = EulerToQuat(e), b = EulerToQuat(back);
    // A quaternion and its negation are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1.0f, 1e-4f) << e.x << "," << e.y << "," << e.z;
    // Numbers are compared only where x is clear of 90 and 270 and not between them: (100, 0, 0)
    // is the same rotation as (80, 180, 180). Angles must come back in the range they went in, so
    // 350 may not return as -10.
    if (e.x < 89 || e.x > 271) expectNear(back, e, 0.05f);
  }
}

class TransformTest : public ::testing::Test {
 protected:
  Engine engine;
};

TEST_F(TransformTest, WorldPoseFollowsParents) {
  GameObject* p = GameObject::Create("p");
  p->transform().SetPosition(vec3(1, 2, 3));
  p->transform().SetEulerAngles(vec3(0, 90, 0));
  p->transform().SetLocalScale(vec3(2));
  GameObject* c = GameObject::Create("c", &p->transform());
  c->transform().SetLocalPosition(vec3(0, 0, 1));
  // The child's offset is scaled, turned, then moved: (0, 0, 1) becomes (0, 0, 2), then (2, 0, 0),
  // then (3, 2, 3).
  expectNear(c->transform().position(), vec3(3, 2, 3));
  expectNear(c->transform().forward(), vec3(1, 0, 0));
  expectNear(c->transform().lossyScale(), vec3(2));
  p->transform().SetPosition(vec3(0));
  expectNear(c->transform().position(), vec3(2, 0, 0));
  c->transform().SetPosition(vec3(0, 0, 5));
  // Setting a world position runs the parent's pose backwards: (0, 0, 5) turned by -90 about y is
  // (-5, 0, 0), and halving it for the scale gives -2.5.
  expectNear(c->transform().localPosition(), vec3(-2.5f, 0, 0));
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
  GameObject* a = GameObject::Create("a");
  a->transform().SetPosition(vec3(10, 0, 0));
  GameObject* b = GameObject::Create("b");
  b->transform().SetPosition(vec3(0, 5, 0));
  GameObject* c = GameObject::Create("c", &a->transform());
  c->transform().SetLocalPosition(vec3(1, 0, 0));

  // The local position is worked out again from the new parent: (11, 0, 0) less b's (0, 5, 0) is
  // (11, -5, 0).
  c->transform().SetParent(&b->transform());  // keeps world
  expectNear(c->transform().position(), vec3(11, 0, 0));
  expectNear(c->transform().localPosition(), vec3(11, -5, 0));

  // The local (11, -5, 0) is now read from a's (10, 0, 0), so the object jumps to (21, -5, 0) in
  // the world.
  c->transform().SetParent(&a->transform(), false);  // keeps local
  expectNear(c->transform().position(), vec3(21, -5, 0));
  EXPECT_EQ(a->transform().childCount(), 1);
  EXPECT_EQ(b->transform().childCount(), 0);

  c->transform().SetParent(nullptr);
  expectNear(c->transform().position(), vec3(21, -5, 0));
  EXPECT_EQ(c->transform().parent(), nullptr);
}

TEST_F(TransformTest, ChildrenBySiblingOrderAndPath) {
  GameObject* root = GameObject::Create("root");
  GameObject* x = GameObject::Create("x", &root->transform());
  GameObject* y = GameObject::Create("y", &root->transform());
  GameObject* z = GameObject::Create("z", &y->transform());
  EXPECT_EQ(root->transform().GetChild(0), &x->transform());
  y->transform().SetAsFirstSibling();
  EXPECT_EQ(root->transform().GetChild(0), &y->transform());
  EXPECT_EQ(x->transform().GetSiblingIndex(), 1);
  EXPECT_EQ(root->transform().Find("y/z"), &z->transform());
  EXPECT_EQ(root->transform().Find("y/nope"), nullptr);
  // A parent cannot become its own descendant's child.
  root->transform().SetParent(&z->transform());
  EXPECT_EQ(root->transform().parent(), nullptr);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDisablesTheChild) {
  GameObject* off = GameObject::Create("off");
  off->SetActive(false);
  GameObject* c = GameObject::Create("c");
  c->transform().SetParent(&off->transform());
  EXPECT_FALSE(c->activeInHierarchy());
  // The child's own flag is untouched; only the state it gets through its parents changes.
  EXPECT_TRUE(c->activeSelf());
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
  GameObject* g = GameObject::Create("g");
  g->transform().SetPosition(vec3(0, 1, 0));
  g->transform().LookAt(vec3(0, 1, 10));
  expectNear(g->transform().forward(), vec3(0, 0, 1));
  // The argument is a point, not a direction: from (0, 1, 0) the target lies level along +x, so up
  // stays vertical.
  g->transform().LookAt(vec3(5, 1, 0));
  expectNear(g->transform().forward(), vec3(1, 0, 0));
  expectNear(g->transform().up(), vec3(0, 1, 0));
}

}  // namespace
