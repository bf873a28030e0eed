// Physics costs: one fixed step of a level-sized world, and a level's colliders entering and leaving it.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/Modules.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

// A runner-sized level of 300 pieces: a floor of tiles, walls along the sides and pickups (triggers).
GameObject* buildLevel() {
  GameObject* root = GameObject::Create("Level");
  auto piece = [&](vec3 position, vec3 size, bool trigger) {
    GameObject* g = GameObject::Create("Piece", &root->transform());
    g->transform().SetLocalPosition(position);
    auto* c = g->AddComponent<BoxCollider>();
    c->SetSize(size);
    c->SetIsTrigger(trigger);
  };
  for (int z = 0; z < 40; ++z)
    for (int x = 0; x < 6; ++x) piece(vec3(x * 2.0f - 5.0f, -0.25f, z * 2.0f), vec3(2, 0.5f, 2), false);
  for (int z = 0; z < 20; ++z) {
    piece(vec3(-7, 1, z * 4.0f), vec3(1, 2, 4), false);
    piece(vec3(7, 1, z * 4.0f), vec3(1, 2, 4), false);
  }
  for (int i = 0; i < 20; ++i) piece(vec3((i % 5) * 2.0f - 4.0f, 0.5f, i * 4.0f), vec3(0.6f), true);
  return root;
}

void BM_PhysicsStep300Static30Moving(benchmark::State& state) {
  Engine engine;
  InstallPhysics(engine, {});
  PhysicsWorld* world = PhysicsWorld::Current();
  buildLevel();
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 30; ++i) {
    GameObject* g = GameObject::Create("Body");
    g->transform().SetPosition(vec3((i % 6) * 1.8f - 4.5f, 0.6f + (i % 3), (i / 6) * 12.0f));
    if (i % 2) g->AddComponent<SphereCollider>();
    else g->AddComponent<BoxCollider>()->SetSize(vec3(0.8f));
    auto* b = g->AddComponent<Rigidbody>();
    b->SetFreezeRotation(true);
    bodies.push_back(b);
  }
  for (int i = 0; i < 50; ++i) world->FixedStep(0.02f);
  for (auto _ : state) {
    // Everyone runs forward over the tiles and the pickups, and is put back at the start at the end.
    for (Rigidbody* b : bodies) {
      vec3 v = b->velocity();
      b->SetVelocity(vec3(v.x, v.y, 8.0f));
      Transform& t = b->transform();
      if (t.position().z > 76.0f) t.SetPosition(vec3(t.position().x, 1.0f, 0.0f));
    }
    world->FixedStep(0.02f);
  }
  state.counters["colliders"] = static_cast<double>(world->colliderCount());
}
BENCHMARK(BM_PhysicsStep300Static30Moving)->Unit(benchmark::kMicrosecond);

// A pooled level coming out of the pool and going back: every collider enters and leaves the world.
void BM_LevelColliders300InAndOut(benchmark::State& state) {
  Engine engine;
  InstallPhysics(engine, {});
  PhysicsWorld* world = PhysicsWorld::Current();
  GameObject* level = buildLevel();
  level->SetActive(false);
  for (auto _ : state) {
    level->SetActive(true);
    world->SyncTransforms();
    level->SetActive(false);
  }
}
BENCHMARK(BM_LevelColliders300InAndOut)->Unit(benchmark::kMicrosecond);

// The same level's colliders created on pieces and destroyed again.
void BM_LevelColliders300CreateDestroy(benchmark::State& state) {
  Engine engine;
  InstallPhysics(engine, {});
  GameObject* level = buildLevel();
  std::vector<GameObject*> pieces;
  for (const auto& child : level->children()) pieces.push_back(child.get());
  for (GameObject* p : pieces) DestroyImmediate(p->GetComponent<BoxCollider>());
  for (auto _ : state) {
    for (GameObject* p : pieces) p->AddComponent<BoxCollider>();
    for (GameObject* p : pieces) DestroyImmediate(p->GetComponent<BoxCollider>());
  }
}
BENCHMARK(BM_LevelColliders300CreateDestroy)->Unit(benchmark::kMicrosecond);

}  // namespace
