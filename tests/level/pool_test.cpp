// The object pool, the template registry and the self-returning component.
#include <gtest/gtest.h>

#include "core/DataManager.h"
#include "core/GameComponents.h"
#include "engine/Engine.h"
#include "engine/Modules.h"
#include "engine/core/Log.h"
#include "engine/scene/Template.h"
#include "level/AutoDestroy.h"
#include "level/Fx_Text.h"
#include "level/PoolingSystem.h"
#include "level/PrefabRegister.h"

using namespace engine;
using game::EnumPrefab;
using game::PoolingSystem;

namespace {

// Drives the object pool through spawning, returning and delayed returning, then the components
// and the registry that work with it. Each test spawns from a few tiny templates, gives the
// objects back or lets simulated frames pass, and looks at the idle queues, the parent and the
// active flag. The queues are keyed by template name. Timed behaviour advances just when frames
// are run, so the tests pick durations on both sides of a deadline.
class PoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterEngineComponents();
    game::RegisterGameComponents();
    std::vector<std::string> errors;
    auto& lib = TemplateLibrary::Get();
    lib.Add(nlohmann::json{{"name", "T_Coin"}, {"children", {{{"name", "Face"}}}}}, "test.json", errors);
    lib.Add(nlohmann::json{{"name", "T_Spark"}}, "test.json", errors);
    lib.Add(nlohmann::json{{"name", "T_Hut"}}, "test.json", errors);
    lib.Add(nlohmann::json{{"name", "T_Fading"}, {"components", {{{"type", "AutoDestroy"}, {"time", 0.5}}}}}, "test.json", errors);
    lib.Add(nlohmann::json{{"name", "T_Label"}, {"components", {{{"type", "Fx_Text"}}}}}, "test.json", errors);
    ASSERT_TRUE(errors.empty());
    GameObject* host = GameObject::Create("Pool");
    pools = GameObject::Create("Idle", &host->transform());
    pool = host->AddComponent<PoolingSystem>();
    pool->pools = &pools->transform();
    // Fx_Tnt is left out on purpose: one test needs an effect without an entry, and another adds
    // its own.
    pool->Prefabs = {{EnumPrefab::Fx_Gold, "T_Spark"}, {EnumPrefab::Fx_Text, "T_Label"}};
    previousSink = Log::SetSink([this](const char* level, const std::string& line) {
      if (std::string(level) == "error") logged.push_back(line);
    });
  }
  // The sink captures this fixture, so the earlier one has to be put back before the fixture goes
  // away.
  void TearDown() override { Log::SetSink(previousSink); }

  // Turns seconds into whole frames at 60 per second: 0.55 s gives 33. Adding 0.5 rounds to the
  // nearest frame, so a product just below a whole number does not lose one.
  void runSeconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) engine.RunFrame(1.0f / 60.0f);
  }
  size_t idle(const std::string& key) { return pool->hashTableObjects[key].size(); }

  Engine engine;
  PoolingSystem* pool = nullptr;
  GameObject* pools = nullptr;
  std::vector<std::string> logged;
  Log::Sink previousSink;
};

TEST_F(PoolTest, AnEmptyQueueGivesFreshCopiesNamedExactlyAsTheTemplate) {
  GameObject* a = pool->Spawn_Object("T_Coin");
  GameObject* b = pool->Spawn_Object("T_Coin");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  for (GameObject* g : {a, b}) {
    EXPECT_EQ(g->name(), "T_Coin");
    EXPECT_TRUE(g->activeSelf());
    EXPECT_EQ(g->parent(), nullptr);  // fresh copies start at the top of the scene
  }
  EXPECT_EQ(pool->Spawn_Object("T_Missing"), nullptr);
}

TEST_F(PoolTest, ReturnedInstancesComeBackFirstInFirstOutStillUnderThePool) {
  GameObject* a = pool->Spawn_Object("T_Coin");
  GameObject* b = pool->Spawn_Object("T_Coin");
  GameObject* level = GameObject::Create("Level");
  // Moved away from the top of the scene so that the return has to bring it back under the idle
  // parent.
  a->transform().SetParent(&level->transform());
  a->transform().SetPosition({1, 2, 3});
  pool->RemoveObject(a);
  pool->RemoveObject(b);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(a->parent(), pools);
  EXPECT_EQ(a->transform().position(), vec3(1, 2, 3));  // re-parented keeping its world position
  EXPECT_EQ(idle("T_Coin"), 2u);

  EXPECT_EQ(pool->Spawn_Object("T_Coin"), a);
  EXPECT_TRUE(a->activeSelf());
  // Handing out switches the object on but leaves it under the pool's idle parent, so the caller
  // has to re-parent it.
  EXPECT_EQ(a->parent(), pools);
  EXPECT_EQ(pool->Spawn_Object("T_Coin"), b);
  GameObject* c = pool->Spawn_Object("T_Coin");
  EXPECT_NE(c, a);
  EXPECT_NE(c, b);
}

TEST_F(PoolTest, AbsentDestroyedOrAlreadyIdleObjectsChangeNothing) {
  pool->RemoveObject(nullptr);
  GameObject* gone = pool->Spawn_Object("T_Coin");
  Ref<GameObject> ref(gone);
  DestroyImmediate(gone);
  // The reference is empty after the destruction, so this passes null, as does the delayed call
  // below it.
  pool->RemoveObject(ref.get());
  pool->RemoveObject(ref.get(), 0.1f);
  EXPECT_EQ(idle("T_Coin"), 0u);
  // A delayed return of an absent object leaves no pending entry behind.
  EXPECT_TRUE(pool->_lstObjRemove.empty());

  // Returned twice (an early return, then a delayed one landing): queued once, handed out once.
  GameObject* a = pool->Spawn_Object("T_Coin");
  pool->RemoveObject(a);
  pool->RemoveObject(a);
  EXPECT_EQ(idle("T_Coin"), 1u);
  EXPECT_EQ(pool->Spawn_Object("T_Coin"), a);
  EXPECT_NE(pool->Spawn_Object("T_Coin"), a);
}

TEST_F(PoolTest, AnIdleInstanceDestroyedInTheQueueIsSkipped) {
  GameObject* a = pool->Spawn_Object("T_Coin");
  GameObject* b = pool->Spawn_Object("T_Coin");
  pool->RemoveObject(a);
  pool->RemoveObject(b);
  // Destroys the front entry of the queue. The next spawn has to pass over it and give b, not null
  // and not a new copy.
  DestroyImmediate(a);
  EXPECT_EQ(pool->Spawn_Object("T_Coin"), b);
}

TEST_F(PoolTest, ADelayedReturnCompletesOnThePoolsOwnRoutine) {
  GameObject* a = pool->Spawn_Object("T_Coin");
  pool->RemoveObject(a, 0.5f, 3);
  a->SetActive(false);  // switched off meanwhile: its own routines would end, the pool's does not
  ASSERT_EQ(pool->_lstObjRemove.size(), 1u);
  runSeconds(0.4f);
  EXPECT_EQ(idle("T_Coin"), 0u);
  EXPECT_EQ(a->parent(), nullptr);
  // 24 frames have passed so far and 12 more make 36, beyond the 30 frames of the 0.5 s delay.
  runSeconds(0.2f);
  EXPECT_EQ(idle("T_Coin"), 1u);
  EXPECT_EQ(a->parent(), pools);
  EXPECT_TRUE(pool->_lstObjRemove.empty());
}

TEST_F(PoolTest, EffectsSpawnHalfAUnitShortOfThePointAndUnlistedOnesAreLogged) {
  GameObject* fx = pool->SpawnOnNewPooling(EnumPrefab::Fx_Gold, {1, 2, 3});
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->name(), "T_Spark");
  EXPECT_TRUE(fx->activeSelf());
  // The half unit is taken off z alone: 3 becomes 2.5.
  EXPECT_EQ(fx->transform().position(), vec3(1, 2, 2.5f));
  EXPECT_EQ(pool->SpawnOnNewPooling(EnumPrefab::Fx_Tnt, {0, 0, 0}), nullptr);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("Fx_Tnt"), std::string::npos);
}

// Records where its object stood when it was switched on.
class EnablePosition : public Component {
 public:
  // Gains one entry per activation, so its length also tells how often the object was switched on.
  std::vector<vec3> seen;
  void OnEnable() override { seen.push_back(transform().position()); }
};

TEST_F(PoolTest, AFreshEffectWakesUpWhereItIsSpawned) {
  // The type is registered before the template that names it is added.
  ComponentRegistry::Register<EnablePosition>("EnablePosition");
  std::vector<std::string> errors;
  TemplateLibrary::Get().Add(nlohmann::json{{"name", "T_Burst"}, {"components", {{{"type", "EnablePosition"}}}}}, "test.json", errors);
  pool->Prefabs.push_back({EnumPrefab::Fx_Tnt, "T_Burst"});
  GameObject* fx = pool->SpawnOnNewPooling(EnumPrefab::Fx_Tnt, {3, 1, 7});
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->parent(), nullptr);
  // A single entry at z = 7 - 0.5 = 6.5 means the object woke once and already stood in place.
  // Positioning it after it woke would have recorded another point first.
  EXPECT_EQ(fx->GetComponent<EnablePosition>()->seen, (std::vector<vec3>{{3, 1, 6.5f}}));
}

TEST_F(PoolTest, StructuresComeFromTheDataOwnersRegistry) {
  GameObject* owner = GameObject::Create("Data");
  auto* data = owner->AddComponent<game::DataManager>();
  // Filled before the second pool is added, because a pool takes the registry when it is created.
  // The fixture's own pool was made before this data owner existed.
  data->dicPrefab[game::House_2] = game::Prefab{game::House_2, "T_Hut", nullptr};
  GameObject* host = GameObject::Create("Pool2");
  auto* second = host->AddComponent<PoolingSystem>();  // takes the registry on creation
  GameObject* hut = second->Instantiate(game::House_2, {4, 0, 10});
  ASSERT_NE(hut, nullptr);
  EXPECT_EQ(hut->name(), "T_Hut");
  EXPECT_EQ(hut->transform().position(), vec3(4, 0, 9.5f));
  EXPECT_EQ(second->Instantiate(game::Fly_9, {0, 0, 0}), nullptr);
}

TEST_F(PoolTest, WarmUpLeavesOneIdleInstancePerCallAfterHalfASecond) {
  for (int i = 0; i < 5; ++i) pool->SpawnAwake(EnumPrefab::Fx_Gold);
  // Had each copy been returned at once, the next call would have reused it and just one would
  // exist in the end.
  EXPECT_EQ(idle("T_Spark"), 0u);  // all five made in the same frame: five copies
  runSeconds(0.55f);
  ASSERT_EQ(idle("T_Spark"), 5u);
  std::vector<GameObject*> warm;
  for (auto& r : pool->hashTableObjects["T_Spark"]) warm.push_back(r.get());
  for (int i = 0; i < 5; ++i) {
    GameObject* fx = pool->SpawnOnNewPooling(EnumPrefab::Fx_Gold, {0, 0, 0});
    // Each of the five spawns has to be one of the warmed instances, so none of them is a new
    // copy.
    EXPECT_NE(std::find(warm.begin(), warm.end(), fx), warm.end());
  }
}

TEST_F(PoolTest, TheGoldEarnEffectShowsForOneSecond) {
  GameObject* fx = GameObject::Create("GoldEarn", &pool->transform());
  pool->fx_GoldEarn = fx;
  pool->Spawn_FX_GoldEarn(false);
  EXPECT_FALSE(fx->activeSelf());
  pool->Spawn_FX_GoldEarn(true);
  EXPECT_TRUE(fx->activeSelf());
  // 0.9 s and then 1.1 s in total lie on either side of the one second.
  runSeconds(0.9f);
  EXPECT_TRUE(fx->activeSelf());
  runSeconds(0.2f);
  EXPECT_FALSE(fx->activeSelf());
}

TEST_F(PoolTest, AutoDestroyReturnsItsObjectAfterEachActivation) {
  GameObject* a = pool->Spawn_Object("T_Fading");
  runSeconds(0.3f);
  a->SetActive(false);  // the wait ends with the activation
  a->SetActive(true);   // and a new one begins
  // 0.7 s have passed since the spawn but just 0.4 s since the second activation, so the 0.5 s
  // wait is still running. The next 0.2 s complete it.
  runSeconds(0.4f);
  EXPECT_TRUE(a->activeSelf());
  runSeconds(0.2f);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(idle("T_Fading"), 1u);
  EXPECT_EQ(pool->Spawn_Object("T_Fading"), a);
  runSeconds(0.6f);
  // The reused object came back again, so the wait starts anew when the pool hands it out.
  EXPECT_EQ(idle("T_Fading"), 1u);
}

TEST_F(PoolTest, FloatingTextKeepsItsLabel) {
  GameObject* fx = pool->SpawnOnNewPooling(EnumPrefab::Fx_Text, {0, 0, 0});
  auto* text = fx->GetComponent<game::Fx_Text>();
  ASSERT_NE(text, nullptr);
  text->Show("+20");
  EXPECT_EQ(text->label, "+20");
}

TEST_F(PoolTest, TheRegistryYieldsTheFirstExactMatchAndLogsUnknownIds) {
  auto* registry = GameObject::Create("Registry")->AddComponent<game::PrefabRegister>();
  // "Gold" is listed twice to show that the earlier entry wins, and "gold" shows that case
  // matters.
  registry->prefabs = {{"Gold", "T_Coin"}, {"gold", "T_Spark"}, {"Gold", "T_Hut"}};
  ASSERT_NE(registry->GetPrefab("Gold"), nullptr);
  EXPECT_EQ(*registry->GetPrefab("Gold"), "T_Coin");
  EXPECT_EQ(*registry->GetPrefab("gold"), "T_Spark");
  EXPECT_TRUE(logged.empty());
  // The beginning of a known id is not a match. It yields null and one logged error that quotes
  // the id.
  EXPECT_EQ(registry->GetPrefab("Gol"), nullptr);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("\"Gol\""), std::string::npos);
}

}  // namespace
