// Weak references compare with plain pointers of either constness, and with each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"

using namespace engine;

TEST(RefCompare, ComparesWithPointersOfEitherConstnessAndReadsNullOnceDestroyed) {
  Engine engine;
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  Ref<GameObject> ra(a);
  const GameObject* ca = a;
  EXPECT_TRUE(ra == a);
  EXPECT_TRUE(ra == ca);
  EXPECT_FALSE(ra == b);
  EXPECT_TRUE(ra == Ref<GameObject>(a));
  std::vector<Ref<GameObject>> list{Ref<GameObject>(b), ra};
  // The key is a const pointer to a mutable object, so std::find needs a Ref to compare with that
  // form too.
  GameObject* const key = a;
  EXPECT_EQ(std::find(list.begin(), list.end(), key) - list.begin(), 1);
  // From here a dangles, so only ra and the still living b are read.
  DestroyImmediate(a);
  EXPECT_TRUE(ra == nullptr);
  EXPECT_FALSE(ra == b);
}
