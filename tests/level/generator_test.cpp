// The procedural generator: piece counts, the order of recorded draws, chaining by end markers, jump
// lands, restarts and their fallbacks, and the pieces going back to the pool.
#include <gtest/gtest.h>

#include <set>

#include "core/GameComponents.h"
#include "engine/Engine.h"
#include "engine/Modules.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Template.h"
#include "level/GroupSetting.h"
#include "level/LoadGroup.h"
#include "level/LoadPrefab.h"
#include "level/MapGenerator.h"
#include "level/PoolingSystem.h"
#include "level/PrefabRegister.h"
#include "obstacles/PuzzleJump.h"

using namespace engine;
using game::MapData;

namespace {

// Fixed pieces whose end markers sit at known distances.
nlohmann::json piece(const std::string& name, float length, nlohmann::json setting = nlohmann::json::object()) {
  // The parameter is a copy, so fields passed by the caller, such as isBonusLand or jumpEndLand,
  // stay beside the two added here. The marker is referred to by the name of the child created
  // below, so both spellings of EndPos must agree.
  setting["type"] = "GroupSetting";
  setting["endPos"] = "EndPos";
  return {{"name", name}, {"children", {{{"name", "EndPos"}, {"position", {0, 0, length}}}}}, {"components", {setting}}};
}

// Fills the template library with pieces of round lengths, so that each test can work out
// positions by hand. A piece's length is the z of its end marker, and the next piece is expected
// to start there.
class GeneratorTest : public ::testing::Test {
 protected:
  // Component types are registered first because the templates name them by string. The pool, the
  // registry and the lists are created before the generator, and each test then calls GenMap
  // itself after choosing a seed.
  void SetUp() override {
    RegisterEngineComponents();
    game::RegisterGameComponents();
    nlohmann::json list = nlohmann::json::array();
    list.push_back(piece("T_PreStart", 10));
    list.push_back(piece("T_End", 5));
    list.push_back(piece("T_Group_Bonus_A", 8, {{"isBonusLand", true}}));
    list.push_back(piece("T_Group_Bonus_B", 9, {{"isBonusLand", true}}));
    // Must directly follow the two bonus lands, since it reaches them as the last two entries:
    // with four pieces in the list these are indices 2 and 3. Each gets a collider for the removal
    // test.
    for (size_t land : {list.size() - 2, list.size() - 1})
      list[land]["children"].push_back({{"name", "Sample_map"}, {"components", {{{"type", "BoxCollider"}}}}});
    list.push_back(piece("T_Building_A", 12));
    list.push_back(piece("T_Building_B", 12));
    list.push_back(piece("T_Group_Bonus_End", 4));
    list.push_back(piece("T_Chest_A", 6));
    list.push_back(piece("T_Chest_B", 6));
    // The jump land refers to its Pad child by name, and that child is only appended on the next
    // line. The generator writes the jump force into this pad, where the bonus level test reads it
    // back.
    nlohmann::json start = piece("T_BonusStart", 16, {{"isJumpLand", true}, {"jumpEndLand", "Pad"}});
    start["children"].push_back({{"name", "Pad"}, {"components", {{{"type", "PuzzleJump"}}}}});
    list.push_back(start);
    list.push_back({{"name", "T_NoEnd"}});
    list.push_back({{"name", "T_Coin"}});
    // The end marker sits at z 1 under Road, so scaling Road along z moves it: a z scale of 12
    // puts the group's end 12 units from its origin. This is how a single template serves groups
    // of different lengths.
    list.push_back(nlohmann::json::parse(R"({"name": "T_Group", "children": [{"name": "Gold"}, {"name": "Tree"},
        {"name": "Trap"}, {"name": "Road", "children": [{"name": "EndPos", "position": [0, 0, 1]}]}],
        "components": [{"type": "LoadGroup", "pGold": "Gold", "pTree": "Tree", "pTrap": "Trap", "pRoad": "Road"},
                       {"type": "GroupSetting", "endPos": "Road/EndPos"}]})"));
    std::vector<std::string> errors;
    TemplateLibrary::Get().Add({{"templates", list}}, "test.json", errors);
    ASSERT_TRUE(errors.empty()) << errors[0];

    GameObject::Create("Pool")->AddComponent<game::PoolingSystem>();
    GameObject::Create("Registry")->AddComponent<game::PrefabRegister>()->prefabs = {{"Coin", "T_Coin"}};
    lists = GameObject::Create("Prefabs")->AddComponent<game::LoadPrefab>();
    lists->groupBase = "T_Group";
    lists->GroupPreStart = "T_PreStart";
    lists->GroupElementEnd = "T_End";
    lists->GroupBonus = {"T_Group_Bonus_A", "T_Group_Bonus_B"};
    lists->GroupBuilding = {"T_Building_A", "T_Building_B"};
    lists->GroupBonusStart = "T_BonusStart";
    lists->GroupBonusEnd = "T_Group_Bonus_End";
    lists->GroupChest = {"T_Chest_A", "T_Chest_B"};
    // The list sizes bound the draws: start indices run 0 to 2, middle ones 0 to 11. Lengths
    // follow the index, so Start_2 is 12 long and Middle_4 is 24 long.
    lists->GroupElementStart = layouts("Start", 3, 10);
    lists->GroupElement = layouts("Middle", 12, 20);
    lists->GroupElementBonus = layouts("BonusMiddle", 4, 30);
    lists->GroupBonusEndLand = layouts("EndLand", 2, 40);
    gen = GameObject::Create("Generator")->AddComponent<game::MapGenerator>();
    // The root and the two gaps all differ, so a piece placed with the wrong offset shows up in
    // the position checks.
    gen->rootPos = {0, 0, -4};
    gen->distanceToBonusLand = {0, -1, 10};
    gen->distanceToBuldingLand = {0, 0, 3};
  }

  // Layouts named "<prefix>_<k>", each k units longer than `length`, with one coin.
  static std::vector<MapData> layouts(const std::string& prefix, int count, float length) {
    std::vector<MapData> out;
    for (int k = 0; k < count; ++k) {
      MapData m;
      m.name = prefix + "_" + std::to_string(k);
      // Only the z scale varies. With length 10 and k = 2 it is 12, which carries the marker under
      // Road to z 12.
      m.gRoad.localScale = {1, 1, length + static_cast<float>(k)};
      m.coinGroup.push_back({"Coin", {0, 0, 2}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}});
      out.push_back(m);
    }
    return out;
  }
  // Sibling order is build order, and the tests depend on it when they index the result. Call it
  // again after each build, since the children change.
  std::vector<GameObject*> pieces() const {
    std::vector<GameObject*> out;
    for (int i = 0; i < gen->transform().childCount(); ++i) out.push_back(gen->transform().GetChild(i)->gameObject());
    return out;
  }
  // Works in world space, so results compare directly with the next piece's position. The piece
  // must have a GroupSetting with its marker set, because neither pointer is checked.
  static vec3 endOf(GameObject* g) { return g->GetComponent<game::GroupSetting>()->endPos->transform().position(); }
  struct Placed {
    std::string name;
    vec3 position;
    bool operator==(const Placed&) const = default;
  };
  // Copies names and positions instead of keeping pointers: a rebuild can take the same objects
  // from the pool and move them, which would change an earlier result kept by pointer.
  std::vector<Placed> snapshot() const {
    std::vector<Placed> out;
    for (GameObject* g : pieces()) out.push_back({g->name(), g->transform().position()});
    return out;
  }

  Engine engine;
  game::LoadPrefab* lists = nullptr;
  game::MapGenerator* gen = nullptr;
};

// The record holds the start group at index 0, the middle groups at 1 to n - 1, the bonus land at
// n and the building land at n + 1. With n = 5 that is 7 draws for 9 pieces, because T_PreStart
// and T_End are fixed and draw nothing.
TEST_F(GeneratorTest, ANormalLevelHasFiveToSevenGroupsAndRecordsItsDrawsInOrder) {
  std::set<int> seen;
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    Random::InitState(seed);
    gen->GenMap(false, false);
    const int n = gen->_oldNumGroup;
    seen.insert(n);
    auto p = pieces();
    ASSERT_EQ(static_cast<int>(p.size()), n + 4);  // n + 2 track pieces, a bonus land, a building land
    ASSERT_EQ(static_cast<int>(gen->_oldMap.size()), n + 2);
    const std::vector<int>& drawn = gen->_oldMap;
    EXPECT_EQ(p[0]->name(), "T_PreStart");
    EXPECT_EQ(p[1]->name(), "Start_" + std::to_string(drawn[0]));
    // T_PreStart takes slot 0 without a draw, so draw j belongs to piece j + 1. The last middle
    // group is therefore piece n, just before T_End.
    for (int j = 1; j <= n - 1; ++j) EXPECT_EQ(p[static_cast<size_t>(j + 1)]->name(), "Middle_" + std::to_string(drawn[static_cast<size_t>(j)]));
    EXPECT_EQ(p[static_cast<size_t>(n + 1)]->name(), "T_End");
    EXPECT_EQ(p[static_cast<size_t>(n + 2)]->name(), lists->GroupBonus[static_cast<size_t>(drawn[static_cast<size_t>(n)])]);
    EXPECT_EQ(p[static_cast<size_t>(n + 3)]->name(), lists->GroupBuilding[static_cast<size_t>(drawn[static_cast<size_t>(n + 1)])]);
  }
  // Equality checks both directions: no other group count may turn up, and all three must occur
  // within the sixty seeds.
  EXPECT_EQ(seen, (std::set<int>{5, 6, 7}));
}

TEST_F(GeneratorTest, PiecesChainEndToEndAndTheBonusLandLosesItsColliders) {
  Random::InitState(3);
  gen->GenMap(false, false);
  auto p = pieces();
  const size_t n = static_cast<size_t>(gen->_oldNumGroup);
  EXPECT_EQ(p[0]->transform().position(), vec3(0, 0, -4));
  // Covers everything up to and including T_End. The pre-start piece stands at z -4 and is 10
  // long, so the start group begins at z 6; if draw 2 was made, the first middle group begins at z
  // 18.
  for (size_t i = 1; i <= n + 1; ++i) EXPECT_EQ(p[i]->transform().position(), endOf(p[i - 1])) << i;
  GameObject* bonus = p[n + 2];
  EXPECT_EQ(bonus->transform().position(), endOf(p[n + 1]) + vec3(0, -1, 10));
  EXPECT_EQ(p[n + 3]->transform().position(), endOf(bonus) + vec3(0, 0, 3));
  // A group's length comes from its layout: the start group ends 10 + k further on.
  EXPECT_FLOAT_EQ(endOf(p[1]).z - p[1]->transform().position().z, 10.0f + static_cast<float>(gen->_oldMap[0]));
  Transform* sample = bonus->transform().Find("Sample_map");
  ASSERT_NE(sample, nullptr);
  // The collider is still there right after the build, because components are removed at the end
  // of a frame. Checking before and after the frame proves that it existed and was taken off.
  ASSERT_NE(sample->gameObject()->GetComponent<BoxCollider>(), nullptr);
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(sample->gameObject()->GetComponent<BoxCollider>(), nullptr);
}

TEST_F(GeneratorTest, ARestartRebuildsTheSamePiecesInTheSamePlaces) {
  for (bool bonus : {false, true}) {
    Random::InitState(11);
    gen->GenMap(bonus, false);
    auto first = snapshot();
    std::vector<int> drawn = gen->_oldMap;
    // A different seed makes sure that matching pieces come from the record and not from repeating
    // the same random sequence.
    Random::InitState(999);
    gen->GenMap(bonus, true);
    EXPECT_EQ(gen->_oldMap, drawn);
    auto again = snapshot();
    ASSERT_EQ(again.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
      // Slots 0 and 1 are T_PreStart and T_BonusStart, which stand before the jump and so must not
      // move in either kind of level.
      EXPECT_EQ(again[i].name, first[i].name);
      // A bonus level's jump may land the other way: pieces after the jump land can move in y and z.
      if (!bonus || i < 2) {
        EXPECT_EQ(again[i].position, first[i].position) << i;
      }
    }
  }
}

// Only three of the six pieces are drawn, the others being fixed. The jump direction is a further
// random choice that is not in the record, which is why a restart may change it.
TEST_F(GeneratorTest, ABonusLevelHasOneMiddleGroupAndJumpsFromItsJumpLand) {
  std::set<float> heights;
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    Random::InitState(seed);
    gen->GenMap(true, false);
    auto p = pieces();
    ASSERT_EQ(p.size(), 6u);
    ASSERT_EQ(gen->_oldMap.size(), 3u);  // middle, end land, chest land
    EXPECT_EQ(p[0]->name(), "T_PreStart");
    EXPECT_EQ(p[1]->name(), "T_BonusStart");
    EXPECT_EQ(p[2]->name(), "BonusMiddle_" + std::to_string(gen->_oldMap[0]));
    EXPECT_EQ(p[3]->name(), "EndLand_" + std::to_string(gen->_oldMap[1]));
    EXPECT_EQ(p[4]->name(), "T_Group_Bonus_End");
    EXPECT_EQ(p[5]->name(), lists->GroupChest[static_cast<size_t>(gen->_oldMap[2])]);
    vec3 jump = p[2]->transform().position() - endOf(p[1]);
    vec3 force = p[1]->GetComponent<game::GroupSetting>()->jumpEndLand->forceJump;
    // The pad's force has to match the gap. The jump land ends at z 22, so the low landing starts
    // at y -3, z 27.5 with an upward force of 6, and the high one at y 3, z 31.5 with 15 up and 5
    // forward.
    if (jump.y < 0) {
      EXPECT_EQ(jump, vec3(0, -3, 5.5f));
      EXPECT_EQ(force, vec3(0, 6, 0));
    } else {
      EXPECT_EQ(jump, vec3(0, 3, 9.5f));
      EXPECT_EQ(force, vec3(0, 15, 5));
    }
    heights.insert(jump.y);
    EXPECT_EQ(p[4]->transform().position(), endOf(p[3]));
    EXPECT_EQ(p[5]->transform().position(), endOf(p[4]) + vec3(0, 0, 3));
    EXPECT_EQ(gen->_oldNumGroup, 1);
  }
  // Both landings must occur within the twenty seeds, otherwise one of the branches above would
  // pass without having run.
  EXPECT_EQ(heights.size(), 2u);
}

// T_NoEnd has no GroupSetting, so there is nothing to advance by: the start group lands at the
// root position, z -4, and the build still goes on.
TEST_F(GeneratorTest, APieceWithoutAnEndMarkerLeavesTheNextOnTopOfIt) {
  lists->GroupPreStart = "T_NoEnd";
  Random::InitState(5);
  gen->GenMap(false, false);
  auto p = pieces();
  EXPECT_EQ(p[1]->transform().position(), p[0]->transform().position());
}

TEST_F(GeneratorTest, ARestartShortOfRecordedDrawsDrawsAfreshAndRecordsIt) {
  Random::InitState(21);
  gen->GenMap(false, false);
  auto first = snapshot();
  std::vector<int> drawn = gen->_oldMap;
  // Leaves the start group's draw and one middle draw, while the group count stays as it was. The
  // restart thus meets a usable entry, one out of range and several that are absent.
  gen->_oldMap.resize(2);
  gen->_oldMap[1] = 99;  // beyond its list
  gen->GenMap(false, true);
  ASSERT_EQ(gen->_oldMap.size(), drawn.size());
  EXPECT_EQ(gen->_oldMap[0], drawn[0]);
  EXPECT_LT(gen->_oldMap[1], 12);
  EXPECT_EQ(snapshot()[1], first[1]);  // the start group still read from the record
  auto rebuilt = snapshot();
  gen->GenMap(false, true);  // the fresh draws were recorded: a second restart repeats the first
  EXPECT_EQ(snapshot(), rebuilt);
}

TEST_F(GeneratorTest, ResetAndEveryBuildRemoveThePreviousLevelAtOnce) {
  Random::InitState(2);
  gen->GenMap(false, false);
  size_t count = pieces().size();
  gen->GenMap(false, false);
  // No frame runs between the builds, so pieces that were merely marked for later removal would
  // still be counted here.
  EXPECT_EQ(pieces().size(), gen->_oldNumGroup + 4u);
  EXPECT_GT(count, 0u);
  gen->ResetMap();
  EXPECT_EQ(gen->transform().childCount(), 0);
}

TEST_F(GeneratorTest, ALevelTakenAwayGoesBackToThePoolAndTheNextBuildReusesIt) {
  game::PoolingSystem& pool = *game::PoolingSystem::instance;
  for (bool bonus : {false, true}) {
    SCOPED_TRACE(bonus ? "bonus level" : "normal level");
    Random::InitState(4);
    gen->GenMap(bonus, false);
    // This has to be a copy: the pool's own counters go on changing, and the loop below compares
    // them with the state before the rebuild.
    auto made = pool.copiesMade;
    gen->ResetMap();
    // Groups wait under their template's name, emptied: their coins wait in their own queue.
    ASSERT_FALSE(pool.hashTableObjects["T_Group"].empty());
    for (const auto& group : pool.hashTableObjects["T_Group"]) EXPECT_EQ(group->GetComponent<game::LoadGroup>()->pGold->childCount(), 0);
    EXPECT_FALSE(pool.hashTableObjects["T_Coin"].empty());
    EXPECT_FALSE(pool.hashTableObjects["T_PreStart"].empty());
    EXPECT_TRUE(pool.hashTableObjects["T_Group_Bonus_A"].empty() && pool.hashTableObjects["T_Group_Bonus_B"].empty())
        << "a bonus land is made for one level";
    // A restart asks for the same pieces as the level just returned, so the waiting objects must
    // be enough. Bonus lands are left out of the comparison since they are not pooled.
    gen->GenMap(bonus, true);
    for (const auto& [name, copies] : pool.copiesMade)
      if (name.find("Group_Bonus_") == std::string::npos) {
        // A template first copied during the rebuild has no entry in the saved counts; indexing
        // creates one with zero, so the comparison fails as it should.
        EXPECT_EQ(copies, made[name]) << name << " copied again";
      }
  }
}

// The upper end of the range is exclusive: with from 4 and to 5 only index 4 can be drawn. The
// start group and the lands are not checked here.
TEST_F(GeneratorTest, TheTestSwitchDrawsMiddleGroupsFromItsRange) {
  gen->isTest = true;
  gen->from = 4;
  gen->to = 5;
  Random::InitState(8);
  gen->GenMap(false, false);
  auto p = pieces();
  for (int j = 1; j <= gen->_oldNumGroup - 1; ++j) EXPECT_EQ(p[static_cast<size_t>(j + 1)]->name(), "Middle_4");
}

}  // namespace
