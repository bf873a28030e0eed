// The level loader: lists under their parents, the gate, jump-pad and weapon-offer rules, clearing
// back into the pool, and unknown ids.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "core/DataManager.h"
#include "core/GameComponents.h"
#include "engine/Engine.h"
#include "engine/Modules.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Template.h"
#include "level/LoadMap.h"
#include "level/MapDataLoader.h"
#include "level/PoolingSystem.h"
#include "level/PrefabRegister.h"
#include "obstacles/PuzzleJump.h"
#include "shop/WeaponChange.h"

using namespace engine;
using game::MapData;
using game::MapElement;

namespace {

// Builds levels from hand-made MapData and reads layout files from disk, checking what comes out.
// In the first half a small scene holds a pool, a registry from ids to templates and a loader with
// five parent transforms; each test fills some lists, calls genWithData and looks at the children
// of those parents, the pool's queues and the logged errors. The second half writes JSON into a
// temporary folder and compares the parsed layouts or the error texts. Templates and the registry
// have to be in place before a build, since an element reaches its template through both.
MapElement at(const std::string& name, vec3 pos, vec3 force = vec3(0.0f)) {
  // Rotation and scale keep MapElement's defaults, so a test sets them just where it checks them.
  MapElement e;
  e.name = name;
  e.localPosition = pos;
  e.force = force;
  return e;
}

// gtest builds a new fixture object for each test, so the scene pointers, the error list and the
// engine start afresh each time.
class MapLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterEngineComponents();
    game::RegisterGameComponents();
    // One list collects the messages of all the Add calls, so a malformed template stops the test
    // in the setup and does not show up later as a missing piece.
    std::vector<std::string> errors;
    auto& lib = TemplateLibrary::Get();
    for (const char* name : {"T_Coin", "T_Road", "T_Gate", "T_Sword"}) lib.Add(nlohmann::json{{"name", name}}, "test.json", errors);
    lib.Add(nlohmann::json{{"name", "T_Water_Plane"}}, "test.json", errors);
    // The template force (1, 2, 3) differs both from the default (0, 6, 0) and from the forces the
    // elements ask for. A pad that still reads (1, 2, 3) after a build was therefore left alone by
    // the loader.
    lib.Add(nlohmann::json{{"name", "T_Pad"}, {"components", {{{"type", "PuzzleJump"}, {"forceJump", {1, 2, 3}}}}}}, "test.json", errors);
    // transWe and fx name children of this same template. The tests later read them as links to
    // the objects "Stand" and "Glow".
    lib.Add(nlohmann::json::parse(R"({"name": "T_Offer", "children": [{"name": "Hit"}, {"name": "Stand"}, {"name": "Glow"}],
        "components": [{"type": "WeaponChange", "transWe": "Stand", "fx": "Glow"}]})"), "test.json", errors);
    ASSERT_TRUE(errors.empty());

    GameObject* poolHost = GameObject::Create("Pool");
    pool = poolHost->AddComponent<game::PoolingSystem>();
    // The fixture hands neither the pool nor the registry to the loader, so both are put into the
    // scene before the loader is added.
    auto* registry = GameObject::Create("Registry")->AddComponent<game::PrefabRegister>();
    // Ids differ from template names where it matters: the gate rule reads the piece's name, the
    // jump-pad and weapon rules read the element's.
    registry->prefabs = {{"Coin", "T_Coin"}, {"Road", "T_Road"}, {"Door", "T_Gate"}, {"Jump", "T_Pad"},
                         {"Spring", "T_Pad"}, {"WeaponChange", "T_Offer"}, {"Water", "T_Water_Plane"}};
    GameObject* host = GameObject::Create("Level");
    // The order of these names fixes the child indexes used below: Gold is 0, Tree 1, Trap 2, Road
    // 3 and End 4. Reordering them means changing the GetChild calls too.
    for (const char* n : {"Gold", "Tree", "Trap", "Road", "End"}) GameObject::Create(n, &host->transform());
    loader = host->AddComponent<game::LoadMap>();
    Transform& t = host->transform();
    loader->pGold = t.GetChild(0);
    loader->pTree = t.GetChild(1);
    loader->pTrap = t.GetChild(2);
    loader->pRoad = t.GetChild(3);
    loader->pEnd = t.GetChild(4);
    // SetSink returns the sink it replaces, which is kept for TearDown. Lines of other levels are
    // dropped, so an empty list means that no error was logged.
    previousSink = Log::SetSink([this](const char* level, const std::string& line) {
      if (std::string(level) == "error") logged.push_back(line);
    });
  }
  // The installed sink captures this fixture by pointer, so it has to be taken out before the
  // fixture dies, or a later log line would call into a dead object.
  void TearDown() override { Log::SetSink(previousSink); }

  // A data owner whose player owns the weapons flagged true; offers are live (a structure finished,
  // the next one at 0 %).
  game::DataManager* dataOwner(std::vector<bool> owned) {
    auto* data = GameObject::Create("Data")->AddComponent<game::DataManager>();
    // Both lists are emptied first so that index i means the same weapon in the weapon table and
    // in the player's data.
    data->listWeapon.clear();
    data->playerData.listWeapon.clear();
    for (size_t i = 0; i < owned.size(); ++i) {
      game::WeaponData w;
      w.keyID = "w" + std::to_string(i);
      w.rightHandObject = "T_Sword";
      w.handPosition = {0, 0.5f, 0};
      data->listWeapon.push_back(w);
      // The last value is the ownership flag, isUnlock: {true, false} gives a player who owns w0
      // and still has w1 locked.
      data->playerData.listWeapon.push_back({static_cast<int>(i), w.keyID, owned[i]});
    }
    data->playerData.buildComplete = {{game::House_1, 100, 30}, {game::House_2, 0, 0}};
    return data;
  }
  // Copies the child pointers in sibling order, so index k is the k-th piece still standing under
  // that parent.
  std::vector<GameObject*> children(Transform* parent) {
    std::vector<GameObject*> out;
    for (int i = 0; i < parent->childCount(); ++i) out.push_back(parent->GetChild(i)->gameObject());
    return out;
  }

  // Declared first, so it is built before the other members and destroyed after them. The pointers
  // below refer to components in the scene and are not deleted by the fixture.
  Engine engine;
  game::PoolingSystem* pool = nullptr;
  game::LoadMap* loader = nullptr;
  std::vector<std::string> logged;
  Log::Sink previousSink;
};

// The two coins differ in pose, while the other four lists use the same Road piece, so it is the
// parent and the position that tell those lists apart.
TEST_F(MapLoaderTest, EachListGoesUnderItsParentWithTheElementsPose) {
  MapData map;
  MapElement coin = at("Coin", {1, 0.5f, 12});
  coin.localRotation = {0, 90, 0};
  coin.localScale = {2, 2, 2};
  map.coinGroup = {coin, at("Coin", {0, 0, 14})};
  map.treeGroup = {at("Road", {0, 0, 20})};
  map.trapGroup = {at("Road", {0, 1, 30})};
  map.roadGroup = {at("Road", {0, 0, 0})};
  map.endgameGroup = {at("Road", {0, 0, 100})};
  map.other = {at("Road", {0, 0, 5})};  // groups only
  map.gRoad = at("Road", {0, 0, 7});
  loader->genWithData(map);

  auto gold = children(loader->pGold.get());
  ASSERT_EQ(gold.size(), 2u);
  EXPECT_EQ(gold[0]->name(), "T_Coin");
  EXPECT_EQ(gold[0]->transform().localPosition(), vec3(1, 0.5f, 12));
  // The angle is compared with a tolerance, while position and scale must match exactly.
  EXPECT_NEAR(gold[0]->transform().localEulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(gold[0]->transform().localScale(), vec3(2));
  EXPECT_EQ(gold[1]->transform().localPosition(), vec3(0, 0, 14));
  EXPECT_EQ(loader->pTree->childCount(), 1);
  EXPECT_EQ(loader->pTrap->GetChild(0)->localPosition(), vec3(0, 1, 30));
  // A single child shows that neither other nor gRoad adds a piece here; just the roadGroup
  // element arrives.
  EXPECT_EQ(loader->pRoad->childCount(), 1);
  EXPECT_EQ(loader->pEnd->GetChild(0)->localPosition(), vec3(0, 0, 100));
  EXPECT_TRUE(logged.empty());
}

// The same piece is put in the trap list and in the road list, both at height 3, to show that the
// height rule belongs to the trap list and not to the piece alone.
TEST_F(MapLoaderTest, GatesInTheTrapListStandAtTheirOwnHeight) {
  MapData map;
  MapElement gate = at("Door", {1.5f, 3, 40});
  gate.localRotation = {0, 180, 0};
  map.trapGroup = {gate};
  map.roadGroup = {at("Door", {0, 3, 50})};
  loader->genWithData(map);
  Transform* trapGate = loader->pTrap->GetChild(0);
  // x = 1.5 and z = 40 come from the element, while its y = 3 gives way to the fixed -0.55. The
  // rotation is kept as well.
  EXPECT_EQ(trapGate->localPosition(), vec3(1.5f, -0.55f, 40));
  EXPECT_NEAR(trapGate->localEulerAngles().y, 180.0f, 1e-3f);
  EXPECT_EQ(loader->pRoad->GetChild(0)->localPosition(), vec3(0, 3, 50));  // no gate rule there
}

TEST_F(MapLoaderTest, JumpPadsTakeTheElementsForceOrTheDefault) {
  // The order has to match the two arrays in the loop, because one value of this enum indexes both
  // the list to fill and the parent to inspect.
  enum List { Gold, Tree, Trap, Road, End };
  struct Case {
    List list;
    const char* id;
    vec3 force;
    vec3 expected;
  };
  // In the trap, road and end lists a "Jump" element with zero force gets (0, 6, 0), and any other
  // force is taken as given: (0.5, 7, 2) stays (0.5, 7, 2). In the gold and tree lists the
  // element's force is ignored and the pad keeps the template's (1, 2, 3).
  const Case cases[] = {
      {Trap, "Jump", {0, 0, 0}, {0, 6, 0}}, {Trap, "Jump", {0.5f, 7, 2}, {0.5f, 7, 2}},
      {Road, "Jump", {0, 0, 0}, {0, 6, 0}}, {End, "Jump", {0, 9, 1}, {0, 9, 1}},
      {Gold, "Jump", {0, 0, 0}, {1, 2, 3}}, {Tree, "Jump", {0, 9, 9}, {1, 2, 3}},
      {Trap, "Spring", {0, 9, 9}, {1, 2, 3}},  // the rule reads the element's name
  };
  for (const Case& c : cases) {
    MapData map;
    std::vector<MapElement>* lists[] = {&map.coinGroup, &map.treeGroup, &map.trapGroup, &map.roadGroup, &map.endgameGroup};
    Transform* parents[] = {loader->pGold.get(), loader->pTree.get(), loader->pTrap.get(), loader->pRoad.get(), loader->pEnd.get()};
    *lists[c.list] = {at(c.id, {0, 0, 10}, c.force)};
    // Building also clears the previous case, whose pad goes back to the pool, so exactly one
    // child is expected although the loader is shared by the whole loop.
    loader->genWithData(map);
    ASSERT_EQ(parents[c.list]->childCount(), 1) << c.list;
    auto* pad = parents[c.list]->GetChild(0)->gameObject()->GetComponent<game::PuzzleJump>();
    EXPECT_EQ(pad->forceJump, c.expected) << "list " << c.list << ", id " << c.id;
    pad->forceJump = {1, 2, 3};  // the next case reuses this pooled pad: give it back its template force
  }
}

TEST_F(MapLoaderTest, WeaponOffersVanishWhenThereIsNothingToOffer) {
  MapData map;
  // The coin behind the offer shows that dropping an offer does not stop the rest of the list from
  // being built.
  map.trapGroup = {at("WeaponChange", {1.2f, 0, 20}), at("Coin", {0, 0, 22})};
  game::DataManager* data = dataOwner({true, true, true});
  loader->genWithData(map);
  ASSERT_EQ(loader->pTrap->childCount(), 1);
  EXPECT_EQ(loader->pTrap->GetChild(0)->gameObject()->name(), "T_Coin");
  EXPECT_EQ(pool->hashTableObjects["T_Offer"].size(), 1u);  // straight back to the pool

  // Only the default weapon 0 is locked: the draw gives 0, which is no offer either.
  data->playerData.listWeapon[0].isUnlock = false;
  loader->genWithData(map);
  EXPECT_EQ(loader->pTrap->childCount(), 1);

  // No data owner at all: nothing can be offered.
  DestroyImmediate(data->gameObject());
  loader->genWithData(map);
  EXPECT_EQ(loader->pTrap->childCount(), 1);
}

TEST_F(MapLoaderTest, EachWeaponOfferDrawsALockedWeapon) {
  dataOwner({true, false, false, true});
  MapData map;
  // The offers stand at z = 20, 30 and so on up to 70. Several are needed because one draw could
  // not show that both locked weapons come up.
  for (int i = 0; i < 6; ++i) map.trapGroup.push_back(at("WeaponChange", {1.2f, 0, 20.0f + i * 10}));
  // A fixed seed makes the draws repeatable. With two equally likely weapons, six free draws would
  // give the same one each time in 2 of 64 runs, and the set comparison below would then fail now
  // and then.
  Random::InitState(7);
  loader->genWithData(map);
  ASSERT_EQ(loader->pTrap->childCount(), 6);
  std::set<int> offered;
  for (GameObject* g : children(loader->pTrap.get())) {
    auto* offer = g->GetComponent<game::WeaponChange>();
    offered.insert(offer->idWeapon);
    EXPECT_EQ(offer->prefabWeapon, "T_Sword");
    // Stops here when no weapon was made, since the next lines read through weaponCur.
    ASSERT_TRUE(offer->weaponCur);
    EXPECT_EQ(offer->weaponCur->parent(), offer->transWe->gameObject());
    // This is the handPosition that dataOwner gave each weapon, so the offered copy is placed by
    // the weapon's own record.
    EXPECT_EQ(offer->weaponCur->transform().localPosition(), vec3(0, 0.5f, 0));
    EXPECT_TRUE(offer->fx->activeSelf());
  }
  EXPECT_EQ(offered, (std::set<int>{1, 2}));  // gates draw on their own; owned weapons never come up
}

TEST_F(MapLoaderTest, OffersStayHiddenUntilAStructureIsFinished) {
  game::DataManager* data = dataOwner({true, false});
  // House_1 stands at 40 and nothing has reached 100. Weapon 1 is locked and could be offered, so
  // the missing finished structure is the sole reason for hiding it.
  data->playerData.buildComplete = {{game::House_1, 40, 12}};
  MapData map;
  map.trapGroup = {at("WeaponChange", {0, 0, 20})};
  loader->genWithData(map);
  // The piece itself stays in the level, unlike an offer with no weapon to give, which goes back
  // to the pool.
  ASSERT_EQ(loader->pTrap->childCount(), 1);
  auto* offer = loader->pTrap->GetChild(0)->gameObject()->GetComponent<game::WeaponChange>();
  EXPECT_FALSE(offer->fx->activeSelf());
  EXPECT_FALSE(offer->transWe->gameObject()->activeSelf());
  EXPECT_FALSE(offer->weaponCur);
}

TEST_F(MapLoaderTest, BuildingTwiceLeavesOneCopyMadeOfTheSameInstances) {
  MapData map;
  for (int i = 0; i < 5; ++i) map.coinGroup.push_back(at("Coin", {0, 0, 10.0f + i}));
  map.trapGroup = {at("Door", {0, 0, 30}), at("Jump", {0, 0, 40})};
  map.roadGroup = {at("Road", {0, 0, 0}), at("Road", {0, 0, 10}), at("Water", {0, -0.2f, 20})};
  loader->genWithData(map);
  engine.RunFrame(1.0f / 60.0f);
  // Remembers nine instances by address: five coins, two trap pieces and two roads. Water is left
  // out because it is not pooled.
  std::set<GameObject*> first;
  for (Transform* p : {loader->pGold.get(), loader->pTrap.get(), loader->pRoad.get()})
    for (GameObject* g : children(p))
      if (g->name() != "T_Water_Plane") first.insert(g);
  // A Ref turns empty once its object is destroyed, so it can be asked after the rebuild, when a
  // plain pointer would dangle.
  Ref<GameObject> oldWater = loader->pRoad->GetChild(2)->gameObject();

  loader->genWithData(map);
  // The old water leaves its parent at the end of a frame. Without this step it could still be
  // counted under pRoad beside the new one.
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_FALSE(oldWater);  // "Plane" pieces are destroyed with the level and made afresh
  EXPECT_EQ(loader->pGold->childCount(), 5);
  EXPECT_EQ(loader->pTrap->childCount(), 2);
  ASSERT_EQ(loader->pRoad->childCount(), 3);
  for (Transform* p : {loader->pGold.get(), loader->pTrap.get(), loader->pRoad.get()})
    for (GameObject* g : children(p))
      if (g->name() != "T_Water_Plane") {
        EXPECT_TRUE(first.count(g)) << g->name() << " is a new instance";
      }
  // The gate came back from the pool and still stands at -0.55, so the height rule holds for
  // reused pieces too.
  EXPECT_EQ(loader->pTrap->GetChild(0)->localPosition().y, -0.55f);

  loader->clearMap();
  for (Transform* p : {loader->pGold.get(), loader->pTree.get(), loader->pTrap.get(), loader->pEnd.get()})
    EXPECT_EQ(p->childCount(), 0);
  EXPECT_EQ(loader->pRoad->childCount(), 1);  // the water goes at the end of the frame
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(loader->pRoad->childCount(), 0);
  // Five idle coins after two builds of five: the second build took the first one's coins and
  // added none.
  EXPECT_EQ(pool->hashTableObjects["T_Coin"].size(), 5u);
}

// The unknown id stands between two good ones, so the test sees both that it is skipped and that
// the list goes on after it.
TEST_F(MapLoaderTest, AnUnknownIdIsLoggedAndSkipped) {
  MapData map;
  map.coinGroup = {at("Coin", {0, 0, 1}), at("Nope", {0, 0, 2}), at("Coin", {0, 0, 3})};
  loader->genWithData(map);
  auto gold = children(loader->pGold.get());
  ASSERT_EQ(gold.size(), 2u);
  // The third element becomes the second child: a skipped id leaves no gap or placeholder.
  EXPECT_EQ(gold[1]->transform().localPosition(), vec3(0, 0, 3));
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("\"Nope\""), std::string::npos);
}

TEST_F(MapLoaderTest, AnEmptyLayoutEmptiesTheLevel) {
  MapData map;
  map.coinGroup = {at("Coin", {0, 0, 1})};
  loader->genWithData(map);
  loader->genWithData(MapData{});
  // No frame is run first, because pooled pieces leave their parent during the build itself.
  EXPECT_EQ(loader->pGold->childCount(), 0);
}

}  // namespace

namespace {

// Layout files: the format's shorthands and the messages for broken files.
class LayoutFileTest : public ::testing::Test {
 protected:
  // The folder name carries the test's name, so two tests of this fixture do not write into the
  // same place.
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("layouts_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                                    "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // Creates the parent folders first, so a name may hold a subfolder, as in "mapData/b.json". An
  // existing file of that name is overwritten.
  std::filesystem::path write(const std::string& name, const std::string& text) {
    std::filesystem::path p = dir / name;
    std::filesystem::create_directories(p.parent_path());
    // The stream is a temporary that closes at the end of this statement, so the text is written
    // out before the path is returned.
    std::ofstream(p) << text;
    return p;
  }
  std::filesystem::path dir;
};

TEST_F(LayoutFileTest, ReadsLayoutsWithRepeatsAndDefaults) {
  auto file = write("a.json", R"({"layouts": [
      {"name": "One", "gRoad": {"localScale": [1, 1, 20]},
       "coinGroup": [{"name": "Gold", "localPosition": [1, 0, 10], "repeat": {"count": 3, "step": [0, 0.5, 2]}}],
       "trapGroup": [{"name": "Jump", "force": [0, 7, 1], "localRotation": [0, 90, 0], "localScale": [2, 2, 2]}]},
      {"name": "Two"}]})");
  std::vector<MapData> out;
  std::vector<std::string> errors;
  ASSERT_TRUE(game::LoadMapDataFile(file, out, errors)) << errors.front();
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].gRoad.localScale, vec3(1, 1, 20));
  ASSERT_EQ(out[0].coinGroup.size(), 3u);
  // Copy k of a repeat stands at the start plus k steps: for k = 2, (1, 0, 10) + 2 * (0, 0.5, 2) =
  // (1, 1, 14).
  EXPECT_EQ(out[0].coinGroup[2].localPosition, vec3(1, 1, 14));
  // An element that gives no scale gets 1 on each axis, and one that gives no position, as in the
  // trap list below, stands at zero.
  EXPECT_EQ(out[0].coinGroup[2].localScale, vec3(1));
  EXPECT_EQ(out[0].trapGroup[0].force, vec3(0, 7, 1));
  EXPECT_EQ(out[0].trapGroup[0].localPosition, vec3(0));
  EXPECT_EQ(out[1].name, "Two");
  EXPECT_TRUE(out[1].coinGroup.empty());
}

TEST_F(LayoutFileTest, BrokenFilesNameTheFileThePlaceAndTheProblem) {
  struct Case {
    const char* text;
    const char* message;
  };
  // The place is a path into the JSON with indexes from 0, so /layouts/1/name is the name of the
  // second layout. "repeat" is accepted for elements of a list, but under the single element trans
  // it counts as an unknown key.
  const Case cases[] = {
      {"{", "/: not valid JSON"},
      {R"({"coinGroup": []})", "/name: a layout needs a non-empty name"},
      {R"({"name": "A", "coinGroup": [{"localPosition": [0, 0, 1]}]})", "/coinGroup/0/name: an element needs the id of its piece"},
      {R"({"name": "A", "trapGroup": [{"name": "Gold", "localPosition": [0, 1]}]})", "/trapGroup/0/localPosition: expected [x, y, z] (three numbers)"},
      {R"({"name": "A", "roadGroup": [{"name": "Road", "repeat": {"count": 0, "step": [0, 0, 1]}}]})", "/roadGroup/0/repeat/count: expected a whole number from 1 to 1000"},
      {R"({"name": "A", "treeGrup": []})", "/treeGrup: unknown key"},
      {R"({"name": "A", "trans": {"name": "x", "repeat": {"count": 2, "step": [0, 0, 1]}}})", "/trans/repeat: unknown key"},
      {R"({"layouts": [{"name": "A"}, {"name": 3}]})", "/layouts/1/name: a layout needs a non-empty name"},
  };
  for (const Case& c : cases) {
    auto file = write("bad.json", c.text);
    std::vector<MapData> out;
    std::vector<std::string> errors;
    EXPECT_FALSE(game::LoadMapDataFile(file, out, errors)) << c.text;
    ASSERT_FALSE(errors.empty()) << c.text;
    // The full text of the first error is compared, so its wording and the order file, place,
    // problem are part of what is fixed here.
    EXPECT_EQ(errors[0], file.string() + ": " + c.message);
  }
}

TEST_F(LayoutFileTest, EveryListNeedsItsFolderAndALayout) {
  game::LevelLayouts layouts;
  // Starts from a complete set with one layout in each folder. The lines below then damage it in
  // three separate ways, one for each expected error.
  for (auto [folder, list] : layouts.Lists()) write(std::string(folder) + "/a.json", R"({"name": "A"})");
  write("mapData/b.json", R"({"name": "B"})");
  write("mapData/c.json", R"({"name": "A"})");
  std::filesystem::remove_all(dir / "mapBoss");
  // The subfolder keeps mapJump in existence, so once a.json is gone the complaint is about a list
  // without layouts and not about a missing folder.
  std::filesystem::create_directories(dir / "mapJump" / "empty");
  std::filesystem::remove(dir / "mapJump" / "a.json");
  std::vector<std::string> errors;
  EXPECT_FALSE(game::LoadLevelLayouts(dir, layouts, errors));
  // A repeated name is reported, yet its layout is still added, so the list holds three entries
  // even though the load returns false.
  EXPECT_EQ(layouts.mapData.size(), 3u);  // a.json, b.json, c.json in name order
  EXPECT_EQ(layouts.mapData[1].name, "B");
  auto has = [&](const std::string& text) {
    return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(has("mapBoss: /: the layout folder is missing"));
  EXPECT_TRUE(has("mapJump: /: the list mapJump has no layout"));
  EXPECT_TRUE(has("c.json: /: the layout name \"A\" is used twice in mapData"));
  // With the three texts above found, this count also shows that the untouched folders raised no
  // error.
  EXPECT_EQ(errors.size(), 3u);
}

}  // namespace
