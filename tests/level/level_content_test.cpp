// The authored level content: templates, layouts, every authored map and fifty generated levels built
// from registered pieces only.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "core/GameComponents.h"
#include "core/GameContent.h"
#include "engine/Engine.h"
#include "engine/Modules.h"
#include "engine/core/Log.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/core/Random.h"
#include "engine/scene/Template.h"
#include "level/LoadMap.h"
#include "level/LoadPrefab.h"
#include "level/MapDataLoader.h"
#include "level/MapGenerator.h"
#include "level/PrefabRegister.h"

using namespace engine;
using game::MapData;
using game::MapElement;

namespace {

// Engine component types the templates use whose facility may not be built in yet; problems about
// them disappear by themselves once the type is registered.
bool pendingEngineType(const std::string& problem) {
  // Both conditions must hold: the type is not registered and the message names it as unknown.
  // Once Text is registered, for example, a message about an unknown Text is no longer excused.
  for (const char* type : {"MeshRenderer", "ParticleBurst", "BoxCollider", "SphereCollider", "Rigidbody", "Text", "RectTransform"})
    if (!ComponentRegistry::IsRegistered(type) &&
        problem.find("unknown component type \"" + std::string(type) + "\"") != std::string::npos)
      return true;
  return false;
}

// Gathers the elements a loader is expected to place. Groups use coins, trees, traps and `other`;
// whole maps use roads and endgame pieces in place of `other`. The pointers refer into the layout,
// which must outlive them unchanged.
std::vector<const MapElement*> elements(const MapData& m, bool group) {
  std::vector<const MapElement*> out;
  auto add = [&](const std::vector<MapElement>& l) {
    for (const MapElement& e : l) out.push_back(&e);
  };
  add(m.coinGroup);
  add(m.treeGroup);
  add(m.trapGroup);
  if (group) {
    add(m.other);
  } else {
    add(m.roadGroup);
    add(m.endgameGroup);
  }
  return out;
}

// Runs on the real content instead of small made-up templates, so a failure here usually points to
// a data file. Error lines logged after loading are collected, and the build tests require that
// there are none.
class LevelContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterEngineComponents();
    game::RegisterGameComponents();
    // All the content, as the game loads it: the pieces of other folders (trees, gates, lava) and the
    // block models their templates nest. Only this folder's own problems are this test's business.
    std::vector<std::string> problems;
    game::GameContent::LoadShared(problems);
    for (const std::string& p : problems)
      EXPECT_TRUE(p.find("templates/level/") == std::string::npos || pendingEngineType(p)) << p;
    // Loaded before any system or piece is instantiated, so the clips are there when the gates are
    // built.
    std::vector<std::string> errors;
    AnimationLibrary::Get().LoadDirectory(game::GameContent::Dir() / "animations", errors);  // the gates' clips
    ASSERT_TRUE(game::LoadLevelLayouts(game::GameContent::Dir() / "levels", layouts, errors)) << errors.front();
    // Installed after the content is loaded, so only errors from creating the systems and building
    // levels are collected. The sink captures this fixture, so it must be taken out again before
    // the fixture goes away.
    previousSink = Log::SetSink([this](const char* level, const std::string& line) {
      if (std::string(level) == "error" && !pendingEngineType(line)) logged.push_back(line);
    });
    // These must exist before the tests build anything: the loader and registry pointers below are
    // read from the instances created here.
    for (const char* system : {"PoolingSystem", "PrefabRegister", "LoadPrefab", "LoadMap", "MapGenerator"})
      ASSERT_NE(TemplateLibrary::Get().Instantiate(system), nullptr) << system;
    loader = game::LoadMap::Ins.get();
    registry = game::PrefabRegister::Ins.get();
  }
  void TearDown() override { Log::SetSink(previousSink); }

  // Counts direct children only, so the parts nested inside a piece do not add to the total. The
  // five parents are visited in a fixed order.
  std::vector<GameObject*> placed() const {
    std::vector<GameObject*> out;
    for (Transform* p : {loader->pGold.get(), loader->pTree.get(), loader->pTrap.get(), loader->pRoad.get(), loader->pEnd.get()})
      for (int i = 0; i < p->childCount(); ++i) out.push_back(p->GetChild(i)->gameObject());
    return out;
  }

  Engine engine;
  game::LevelLayouts layouts;
  game::LoadMap* loader = nullptr;
  game::PrefabRegister* registry = nullptr;
  std::vector<std::string> logged;
  Log::Sink previousSink;
};

TEST_F(LevelContentTest, TheLevelTemplatesValidate) {
  std::vector<std::string> problems;
  // The library validates all the content, so its findings are narrowed to this folder, with the
  // same excuse for engine types as in SetUp.
  for (const std::string& p : TemplateLibrary::Get().Validate())
    if (p.find("templates/level/") != std::string::npos && !pendingEngineType(p)) problems.push_back(p);
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems, the first: " << problems.front();
}

TEST_F(LevelContentTest, EveryListIsFilledAndEveryNameIsRegistered) {
  // The sizes are lower bounds, so authors can add layouts without touching the test, while an
  // empty or partly read folder fails.
  EXPECT_GE(layouts.mapData.size(), 22u);
  for (auto* list : {&layouts.mapSwim, &layouts.mapFly, &layouts.mapRaceAnimal, &layouts.mapJump}) EXPECT_GE(list->size(), 2u);
  EXPECT_GE(layouts.mapHitRun.size(), 1u);
  EXPECT_GE(layouts.mapBoss.size(), 1u);
  EXPECT_GE(layouts.GroupElementStart.size(), 3u);
  EXPECT_GE(layouts.GroupElement.size(), 12u);
  EXPECT_GE(layouts.GroupElementBonus.size(), 4u);
  EXPECT_GE(layouts.GroupBonusEndLand.size(), 2u);

  const game::LoadPrefab& lists = *game::LoadPrefab::Ins;
  EXPECT_GE(lists.GroupBonus.size(), 2u);
  EXPECT_GE(lists.GroupBuilding.size(), 2u);
  EXPECT_GE(lists.GroupChest.size(), 2u);
  // These names are used as templates directly, without the registry, so they are checked against
  // the library. Element names in layouts go through the registry and are checked further down.
  std::vector<std::string> fixed = {lists.groupBase, lists.GroupPreStart, lists.GroupElementEnd, lists.GroupBonusEnd, lists.GroupBonusStart};
  for (auto* l : {&lists.GroupBonus, &lists.GroupBuilding, &lists.GroupChest}) fixed.insert(fixed.end(), l->begin(), l->end());
  for (const std::string& t : fixed) EXPECT_TRUE(TemplateLibrary::Get().Has(t)) << t;

  for (const game::ElementInfo& e : registry->prefabs) EXPECT_TRUE(TemplateLibrary::Get().Has(e.prefab)) << e.prefab;
  // The folder's prefix decides which lists count: a Group folder is checked with `other`, any
  // other folder with its road and endgame pieces.
  for (auto [folder, list] : layouts.Lists())
    for (const MapData& m : *list)
      for (const MapElement* e : elements(m, std::string(folder).starts_with("Group")))
        EXPECT_NE(registry->GetPrefab(e->name), nullptr) << folder << "/" << m.name << ": " << e->name;
}

TEST_F(LevelContentTest, EveryAuthoredMapBuildsWithAllItsPieces) {
  for (auto [folder, list] : layouts.Lists()) {
    // Group layouts are filled by the group loader, not by the map loader tested here.
    if (std::string(folder).starts_with("Group")) continue;
    for (const MapData& m : *list) {
      loader->genWithData(m);
      engine.RunFrame(1.0f / 60.0f);
      size_t expected = 0;
      // The comparison adds 1 or 0: a map of 40 elements of which 2 are weapon offers is expected
      // to give 38 pieces. Pieces left from the map before it would also break the count.
      for (const MapElement* e : elements(m, false)) expected += e->name.find("WeaponChange") == std::string::npos;
      EXPECT_EQ(placed().size(), expected) << m.name;  // no data owner here: weapon offers stay out
    }
  }
  EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(LevelContentTest, NormalMapsStartAtTheLineRunOnAnUnbrokenRoadAndGrowLonger) {
  // Each pair is the stretch of z a road piece covers, relative to its own position: a Road_10 at
  // z 4 covers 4 to 14. A new kind of road piece needs an entry here, or its stretch will look
  // like a hole.
  const std::map<std::string, std::pair<float, float>> roads = {
      {"Road_Start", {-4, 4}}, {"Road_5", {0, 5}}, {"Road_10", {0, 10}}, {"Road_Bridge_10", {0, 10}}, {"Road_Arena", {0, 20}}};
  float previous = 0;
  for (const MapData& m : layouts.mapData) {
    ASSERT_FALSE(m.roadGroup.empty()) << m.name;
    EXPECT_EQ(m.roadGroup[0].name, "Road_Start") << m.name;
    EXPECT_EQ(m.roadGroup[0].localPosition, vec3(0)) << m.name;
    ASSERT_EQ(m.endgameGroup.size(), 2u) << m.name;
    const float finish = m.endgameGroup[0].localPosition.z;
    EXPECT_EQ(m.endgameGroup[0].name, "Puzzle_Complete") << m.name;
    EXPECT_TRUE(m.endgameGroup[1].name == "End_House" || m.endgameGroup[1].name == "Puzzle_Chest") << m.name;
    EXPECT_GT(m.endgameGroup[1].localPosition.z, finish) << m.name;
    // Equal lengths are allowed; only a map shorter than the one before it fails. This relies on
    // the list being in level order.
    EXPECT_GE(finish, previous) << m.name << " is shorter than the level before it";
    EXPECT_GE(finish, 100.0f) << m.name;  // 20 s and more at 5 units a second
    EXPECT_LE(finish, 300.0f) << m.name;  // 60 s and less
    previous = finish;

    // Only known pieces lying at height 0 count as road to run on; others are passed over and
    // close no gap.
    std::vector<std::pair<float, float>> spans;
    for (const MapElement& e : m.roadGroup)
      if (auto it = roads.find(e.name); it != roads.end() && e.localPosition.y == 0.0f)
        spans.push_back({e.localPosition.z + it->second.first, e.localPosition.z + it->second.second});
    // The sweep below only works on stretches ordered by where they begin, and the layout may list
    // its pieces in any order.
    std::sort(spans.begin(), spans.end());
    // The furthest z covered so far. Stretches -4 to 4, 4 to 14 and 14 to 19 move it to 4, 14 and
    // 19, while one starting at 20 would then be a hole. Starting from 0 also requires road under
    // the start line.
    float reach = 0;
    for (auto [from, to] : spans) {
      EXPECT_LE(from, reach + 1e-3f) << m.name << ": a hole in the road at z " << reach;
      // Taking the larger value keeps a short piece lying within a longer one from pulling the
      // reach back.
      reach = std::max(reach, to);
    }
    EXPECT_GE(reach, finish) << m.name;
    for (const MapElement& e : m.coinGroup) EXPECT_LE(std::abs(e.localPosition.x), 1.8f) << m.name << ": " << e.name << " out of reach";
  }
}

TEST_F(LevelContentTest, FiftyGeneratedLevelsUseOnlyRegisteredPieces) {
  game::MapGenerator& gen = *game::MapGenerator::Ins;
  std::map<std::string, size_t> groupSizes;
  // Sizes are stored by layout name alone, so the names must be unique across the four lists; a
  // repeated one would overwrite the earlier size.
  for (auto* list : {&layouts.GroupElementStart, &layouts.GroupElement, &layouts.GroupElementBonus, &layouts.GroupBonusEndLand})
    for (const MapData& m : *list) groupSizes[m.name] = elements(m, true).size();
  for (uint64_t seed = 1; seed <= 50; ++seed) {
    Random::InitState(seed);
    // Even seeds build bonus levels and odd ones normal levels, twenty-five of each.
    const bool bonus = seed % 2 == 0;
    gen.GenMap(bonus, false);
    ASSERT_EQ(gen.transform().childCount(), bonus ? 6 : gen._oldNumGroup + 4) << seed;
    for (int i = 0; i < gen.transform().childCount(); ++i) {
      GameObject* piece = gen.transform().GetChild(i)->gameObject();
      auto it = groupSizes.find(piece->name());
      if (it == groupSizes.end()) continue;  // a fixed piece
      Transform& g = piece->transform();
      // The first four children are the group's fixed parents, so the rest come from `other`. With
      // 7 children that gives 3, and the loop adds what hangs under the first three parents. The
      // fourth, the road, holds no placed pieces.
      size_t n = static_cast<size_t>(g.childCount() - 4);
      for (int k = 0; k < 3; ++k) n += static_cast<size_t>(g.GetChild(k)->childCount());
      EXPECT_EQ(n, it->second) << piece->name();
    }
  }
  EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(LevelContentTest, RebuildingTheLargestMapCreatesNoNewInstance) {
  auto size = [](const MapData& m) { return elements(m, false).size(); };
  // The map with the most elements puts the highest demand on the pool. The size is the number of
  // elements, not the length of the track.
  const MapData& largest = *std::max_element(layouts.mapData.begin(), layouts.mapData.end(),
                                             [&](const MapData& a, const MapData& b) { return size(a) < size(b); });
  loader->genWithData(largest);
  engine.RunFrame(1.0f / 60.0f);
  std::vector<GameObject*> first = placed();
  std::set<GameObject*> made(first.begin(), first.end());
  // Nothing is cleared by hand in between: the loader itself has to return the old pieces before
  // it takes new ones, or the second build would need fresh copies.
  loader->genWithData(largest);
  engine.RunFrame(1.0f / 60.0f);
  std::vector<GameObject*> second = placed();
  ASSERT_EQ(second.size(), first.size());
  size_t fresh = 0;
  // Compares identity and not order, since the pool may hand the same objects out for different
  // places. Pieces with Plane in their name are exempt from the reuse check.
  for (GameObject* g : second)
    if (!made.count(g) && g->name().find("Plane") == std::string::npos) ++fresh;
  EXPECT_EQ(fresh, 0u);
}

}  // namespace
