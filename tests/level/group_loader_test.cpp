// The group loader and the collider removal of bonus lands.
#include <gtest/gtest.h>

#include "core/GameComponents.h"
#include "engine/Engine.h"
#include "engine/Modules.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Template.h"
#include "level/GroupSetting.h"
#include "level/LoadGroup.h"
#include "level/PoolingSystem.h"
#include "level/PrefabRegister.h"
#include "obstacles/PuzzleJump.h"

using namespace engine;
using game::MapData;
using game::MapElement;

namespace {

// Rotation, scale and the remaining fields keep their defaults, so a layout built from these
// differs only in names and positions.
MapElement at(const std::string& name, vec3 pos) {
  MapElement e;
  e.name = name;
  e.localPosition = pos;
  return e;
}

// The order of the templates matters: the activation test picks T_Land by its index, 5, and its
// GroupSetting as component 0. The pad's force of 1, 2, 3 is easy to recognise, so a test can tell
// if the loader overwrote it.
const char* kTemplates = R"({"templates": [
  {"name": "T_Coin"}, {"name": "T_Gate"}, {"name": "T_Rock"},
  {"name": "T_Pad", "components": [{"type": "PuzzleJump", "forceJump": [1, 2, 3]}]},
  {"name": "T_Group", "children": [{"name": "Gold"}, {"name": "Tree"}, {"name": "Trap"},
     {"name": "Road", "children": [{"name": "EndPos", "position": [0, 0, 1]}]}],
   "components": [{"type": "LoadGroup", "pGold": "Gold", "pTree": "Tree", "pTrap": "Trap", "pRoad": "Road"},
                  {"type": "GroupSetting", "endPos": "Road/EndPos"}]},
  {"name": "T_Land", "children": [
     {"name": "Sample_map_1", "components": [{"type": "BoxCollider"}]},
     {"name": "Sample_map_2"},
     {"name": "Deck", "components": [{"type": "BoxCollider"}]},
     {"name": "Group_Bonus_End_A", "components": [{"type": "GroupSetting"}], "children": [
        {"name": "Sample_map_3", "components": [{"type": "BoxCollider"}]},
        {"name": "Inner", "children": [{"name": "Sample_map_4", "components": [{"type": "BoxCollider"}]}]}]}],
   "components": [{"type": "GroupSetting", "isBonusLand": true}]}]})";

// Holds one instance of the group template with its loader, next to the pool and the registry that
// supply the pieces. Each test fills or strips objects directly, without a generator.
class GroupLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterEngineComponents();
    game::RegisterGameComponents();
    std::vector<std::string> errors;
    TemplateLibrary::Get().Add(nlohmann::json::parse(kTemplates), "test.json", errors);
    ASSERT_TRUE(errors.empty()) << errors[0];
    pool = GameObject::Create("Pool")->AddComponent<game::PoolingSystem>();
    auto* registry = GameObject::Create("Registry")->AddComponent<game::PrefabRegister>();
    // Layout names differ from template names on purpose of the lookup: a layout's Door yields a
    // T_Gate, so pieces appear only if the name goes through this table.
    registry->prefabs = {{"Coin", "T_Coin"}, {"Door", "T_Gate"}, {"Rock", "T_Rock"}, {"Jump", "T_Pad"}};
    group = TemplateLibrary::Get().Instantiate("T_Group");
    loader = group->GetComponent<game::LoadGroup>();
  }
  // The path is followed from the root, with slashes between levels. It must exist, because the
  // result of Find is used unchecked; a false result therefore means that the object is there
  // without a box.
  bool hasBox(const std::string& path, GameObject* root) {
    return root->transform().Find(path)->gameObject()->GetComponent<BoxCollider>() != nullptr;
  }

  Engine engine;
  game::PoolingSystem* pool = nullptr;
  GameObject* group = nullptr;
  game::LoadGroup* loader = nullptr;
};

// Every part of the transform is given an unusual value, so the test can see which parts are
// applied. Each list has at least one element, including the two that a group is expected to
// ignore.
MapData sampleLayout() {
  MapData m;
  m.name = "Group_Sample";
  m.trans.localPosition = {9, 9, 9};
  m.trans.localRotation = {0, 30, 0};
  m.trans.localScale = {3, 3, 3};
  m.gRoad.localPosition = {0, 0.1f, 0};
  m.gRoad.localScale = {1, 1, 20};
  m.coinGroup = {at("Coin", {0, 0, 4}), at("Coin", {0, 0, 5})};
  m.treeGroup = {at("Rock", {1, 0, 8})};
  m.trapGroup = {at("Door", {0, 2, 12}), at("Jump", {0, 0, 15})};
  m.other = {at("Rock", {-3.4f, 0, 6})};
  m.roadGroup = {at("Rock", {0, 0, 1})};
  m.endgameGroup = {at("Rock", {0, 0, 2})};
  return m;
}

TEST_F(GroupLoaderTest, FillsTheListsTurnsTheGroupAndPosesItsRoad) {
  loader->genWithData(sampleLayout());
  Transform& t = group->transform();
  EXPECT_NEAR(t.localEulerAngles().y, 30.0f, 1e-3f);
  EXPECT_EQ(t.localPosition(), vec3(0));  // only the rotation of `trans` is used
  EXPECT_EQ(t.localScale(), vec3(1));
  EXPECT_EQ(loader->pRoad->localPosition(), vec3(0, 0.1f, 0));
  EXPECT_EQ(loader->pRoad->localScale(), vec3(1, 1, 20));
  EXPECT_EQ(loader->pRoad->childCount(), 1);  // nothing hangs under the road
  EXPECT_EQ(loader->pGold->childCount(), 2);
  EXPECT_EQ(loader->pTree->childCount(), 1);
  ASSERT_EQ(loader->pTrap->childCount(), 2);
  // The layout puts the Door at y 2, yet it ends up at y -0.35 with x and z kept: the loader
  // replaces the authored height instead of adding to it.
  EXPECT_EQ(loader->pTrap->GetChild(0)->localPosition(), vec3(0, -0.35f, 12));  // a group's gate height
  // No jump-pad rule in a group: the pad keeps its template's force.
  EXPECT_EQ(loader->pTrap->GetChild(1)->gameObject()->GetComponent<game::PuzzleJump>()->forceJump, vec3(1, 2, 3));
  // `other` hangs under the group after its four parents; roadGroup and endgameGroup place nothing.
  ASSERT_EQ(t.childCount(), 5);
  EXPECT_EQ(t.GetChild(4)->gameObject()->name(), "T_Rock");
  EXPECT_EQ(t.GetChild(4)->localPosition(), vec3(-3.4f, 0, 6));
}

TEST_F(GroupLoaderTest, FillingTwiceLeavesOneCopyAndKeepsTheFourParents) {
  loader->genWithData(sampleLayout());
  // Index 4 is the first child after Gold, Tree, Trap and Road, hence the piece from the `other`
  // list. The pointer is kept to check identity after the second fill.
  GameObject* other = group->transform().GetChild(4)->gameObject();
  loader->genWithData(sampleLayout());
  Transform& t = group->transform();
  ASSERT_EQ(t.childCount(), 5);
  EXPECT_EQ(t.GetChild(0)->gameObject()->name(), "Gold");
  EXPECT_EQ(t.GetChild(3)->gameObject()->name(), "Road");
  EXPECT_EQ(t.GetChild(4)->gameObject(), other);  // back to the pool and out again
  EXPECT_EQ(loader->pGold->childCount(), 2);
  EXPECT_EQ(loader->pTrap->childCount(), 2);
  loader->clearMap();
  EXPECT_EQ(t.childCount(), 4);
  // The two fills asked for four coins in total, but only two wait here, so the second fill used
  // the first one's coins again.
  EXPECT_EQ(pool->hashTableObjects["T_Coin"].size(), 2u);
}

// The pass looks at sample maps directly under the land and directly under its bonus end.
// Sample_map_2 has no collider, so the pass must also cope with nothing to remove.
TEST_F(GroupLoaderTest, ABonusLandStripsItsSampleMapsAndThoseOfItsBonusEnds) {
  GameObject* land = TemplateLibrary::Get().Instantiate("T_Land");
  land->GetComponent<game::GroupSetting>()->RemoveCollider();
  engine.RunFrame(1.0f / 60.0f);  // components go at the end of the frame
  EXPECT_FALSE(hasBox("Sample_map_1", land));
  EXPECT_TRUE(hasBox("Deck", land));
  EXPECT_FALSE(hasBox("Group_Bonus_End_A/Sample_map_3", land));
  EXPECT_TRUE(hasBox("Group_Bonus_End_A/Inner/Sample_map_4", land));  // only direct children
}

TEST_F(GroupLoaderTest, RemoveColliderChangesNothingOnOtherPieces) {
  GameObject* land = TemplateLibrary::Get().Instantiate("T_Land");
  land->GetComponent<game::GroupSetting>()->isBonusLand = false;
  land->GetComponent<game::GroupSetting>()->RemoveCollider();
  // Removal only shows after a frame, so without this step the two checks below would pass even if
  // the colliders had been marked for removal.
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_TRUE(hasBox("Sample_map_1", land));
  EXPECT_TRUE(hasBox("Group_Bonus_End_A/Sample_map_3", land));
  // The pass without the condition strips them all the same.
  land->GetComponent<game::GroupSetting>()->RemoveColliderImediately();
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_FALSE(hasBox("Sample_map_1", land));
}

TEST_F(GroupLoaderTest, AutoRemovalRunsOnActivation) {
  std::vector<std::string> errors;
  // Parsing the text again gives a separate document, so the edits below leave the registered
  // T_Land as it is. The new name keeps the two templates apart.
  auto doc = nlohmann::json::parse(kTemplates)["templates"][5];
  doc["name"] = "T_AutoLand";
  // Starting inactive separates creation from activation: the first frame must leave the collider
  // alone, and only SetActive followed by another frame may remove it.
  doc["active"] = false;
  doc["components"][0]["isAutoRemoveCollider"] = true;
  TemplateLibrary::Get().Add(doc, "test.json", errors);
  GameObject* land = TemplateLibrary::Get().Instantiate("T_AutoLand");
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_TRUE(hasBox("Sample_map_1", land));
  land->SetActive(true);
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_FALSE(hasBox("Sample_map_1", land));
}

}  // namespace
