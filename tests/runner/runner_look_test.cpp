// The runner's looks: the body material of a skin, the parts a skin attaches, the weapon in the hand
// and the built-in weapon models.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "runner/runner_world.h"
#include "shop/CharacterModel.h"
#include "shop/Obj_3D.h"
#include "shop/WeaponChange.h"

namespace {

using engine::vec3;
using engine::vec4;
using game::CharSkin_Skeleton;

// Loads skins and weapons onto the runner of a level-less world, then reads back materials,
// attached objects and active flags. Tests that need a special skin edit its table entry first and
// call the loader afterwards, because the loader takes the entry as it stands at that moment.
// SetUp fills those tables again from the content for each test. Parts and pooled weapons are
// followed through references across later loads, to see whether the old object was destroyed,
// hidden or reused.
class LookTest : public test::RunnerWorld {
 protected:
  // Looked up anew on each call, so a check after a load sees the material the mesh holds by then.
  engine::Material& body() { return *runner->mesh3D->sharedMaterial(); }
  // The enum value is the index, so the order of the slot list must follow the enum.
  game::SkinModel& slot(CharSkin_Skeleton s) { return runner->characterModel->listSkinModel[static_cast<size_t>(s)]; }
  // A skin of the table rewritten for one test.
  game::Data_CharSkin& skin(int index) { return data->listCharSkin[static_cast<size_t>(index)]; }
  static nlohmann::json stripes() { return {{"pattern", "stripes"}, {"colors", {"#ffffff", "#000000"}}, {"scale", 4}}; }
};

TEST_F(LookTest, ASkinWithoutAColourOfItsOwnShowsTheRunnersColourAndNoTextureEvenWithOne) {
  // -1 stands for no colour of its own. The texture is set as well to show that the missing colour
  // wins over it.
  skin(1).idMaterial = -1;
  skin(1).texure_Skin = stripes();
  runner->Skin_Load(1);
  EXPECT_EQ(body().color, data->listColorsChar[static_cast<size_t>(runner->idMaterial)]);
  EXPECT_EQ(body().mainTexture, nullptr);
}

TEST_F(LookTest, ATexturedSkinIsWhiteWithItsTextureAndAPlainOneTakesItsColour) {
  skin(2).texure_Skin = stripes();
  runner->Skin_Load(2);
  EXPECT_NE(body().mainTexture, nullptr);
  EXPECT_EQ(body().color, vec4(1.0f));

  // Loaded straight after the textured skin, so a texture left behind would show up here.
  runner->Skin_Load(1);
  EXPECT_EQ(body().mainTexture, nullptr);
  EXPECT_EQ(body().color, data->listColorsChar[static_cast<size_t>(skin(1).idMaterial)]);
  // Every block of the figure wears the one body material.
  for (auto& part : runner->bodyParts) EXPECT_EQ(part->sharedMaterial().get(), &body());
}

TEST_F(LookTest, ASkinRecoloursOnlyTheRunnerNotOtherThingsOfTheSameColour) {
  std::vector<std::string> errors;
  engine::TemplateLibrary::Get().Add(
      {{"name", "T_SameBlue"}, {"components", {{{"type", "MeshRenderer"}, {"mesh", "cube"}, {"color", "#29b6f6"}}}}},
      "test.json", errors);
  ASSERT_TRUE(errors.empty());
  engine::GameObject* other = engine::TemplateLibrary::Get().Instantiate("T_SameBlue");
  // Copied by value before the load; a reference would follow the material and hide a change.
  vec4 before = other->GetComponent<engine::MeshRenderer>()->sharedMaterial()->color;
  runner->Skin_Load(1);
  EXPECT_NE(body().color, before);
  EXPECT_EQ(other->GetComponent<engine::MeshRenderer>()->sharedMaterial()->color, before);
}

TEST_F(LookTest, SkinNumbersFromMinusSixDownMeanTheWornSkin) {
  // With skin 1 worn, -6 must give the colour of skin 1, while -2 further down ignores the worn
  // skin.
  runner->idCharSkin = 1;
  runner->ChangeMaterial(false, -6);
  EXPECT_EQ(body().color, data->listColorsChar[static_cast<size_t>(skin(1).idMaterial)]);
  runner->ChangeMaterial(false, -2);  // other negative numbers: the runner's own colour
  EXPECT_EQ(body().color, data->listColorsChar[static_cast<size_t>(runner->idMaterial)]);
}

TEST_F(LookTest, AHatGoesOnTheHeadBoneAndASkinWithoutPartsTakesItOff) {
  runner->Skin_Load(1);  // helmet on the head, shield in the left hand
  ASSERT_TRUE(slot(CharSkin_Skeleton::Head).obj_3D);
  // A reference rather than a plain pointer, because it turns false once the object is destroyed,
  // which the last check relies on.
  engine::Ref<engine::GameObject> hat = slot(CharSkin_Skeleton::Head).obj_3D->gameObject();
  EXPECT_EQ(hat->transform().parent(), slot(CharSkin_Skeleton::Head).tran_Container.get());
  // The table position is relative to the slot's container, so it is compared with the local
  // position.
  EXPECT_EQ(hat->transform().localPosition(), skin(1).listComponent[0].pos_Skin);
  EXPECT_TRUE(slot(CharSkin_Skeleton::L_Hand).obj_3D);

  runner->Skin_Load(0);
  for (const game::SkinModel& s : runner->characterModel->listSkinModel) EXPECT_FALSE(s.obj_3D);
  EXPECT_FALSE(hat);
}

TEST_F(LookTest, APartKeepsItsModelsColoursAndItsScaleOnAllAxes) {
  // The table holds one number for the scale, so 0.5 must come out as 0.5 on x, y and z.
  skin(1).listComponent[0].sca_Skin = 0.5f;
  runner->Skin_Load(1);
  game::Obj_3D* hat = slot(CharSkin_Skeleton::Head).obj_3D;
  ASSERT_TRUE(hat);
  EXPECT_EQ(hat->transform().localScale(), vec3(0.5f));
  std::vector<vec4> model = game::Obj_3D::ColorsOf(skin(1).listComponent[0].obj_3D);
  // With an empty list the loop below would pass without comparing anything.
  ASSERT_FALSE(model.empty());
  ASSERT_EQ(hat->mesh3D->sharedMaterials().size(), model.size());
  for (size_t j = 0; j < model.size(); ++j) EXPECT_EQ(hat->mesh3D->sharedMaterials()[j]->color, model[j]);
}

TEST_F(LookTest, ABuiltInMeshPartIsWhiteWithATextureAndTakesTheModelsColoursWithout) {
  const int hero = 5;  // jeans are the pants slot's built-in mesh
  // This slot's mesh is already part of the runner and is switched on and off, unlike the hat,
  // which is attached and destroyed.
  game::SkinModel& pants = slot(CharSkin_Skeleton::Pants);
  ASSERT_TRUE(pants.skinMesh3D);
  EXPECT_FALSE(pants.skinMesh3D->gameObject()->activeSelf());

  runner->Skin_Load(hero);
  EXPECT_TRUE(pants.skinMesh3D->gameObject()->activeSelf());
  std::vector<vec4> jeans = game::Obj_3D::ColorsOf("Pants_Jeans");
  EXPECT_EQ(pants.skinMesh3D->sharedMaterial()->color, jeans.front());
  EXPECT_EQ(pants.skinMesh3D->sharedMaterial()->mainTexture, nullptr);

  // The same skin is loaded again after its entry changed, so the second load has to read the
  // table anew.
  skin(hero).listComponent[1].texture = stripes();
  runner->Skin_Load(hero);
  EXPECT_EQ(pants.skinMesh3D->sharedMaterial()->color, vec4(1.0f));
  EXPECT_NE(pants.skinMesh3D->sharedMaterial()->mainTexture, nullptr);

  runner->Skin_Load(0);
  EXPECT_FALSE(pants.skinMesh3D->gameObject()->activeSelf());
}

TEST_F(LookTest, LoadingWeaponsInARowLeavesOneInTheHandAndTheOthersInThePool) {
  engine::Transform* hand = runner->obj_RHand;
  // Counts active children that carry a model; hidden ones and other objects under the hand are
  // left out.
  auto held = [&] {
    int n = 0;
    for (int i = 0; i < hand->childCount(); ++i) {
      engine::GameObject* g = hand->GetChild(i)->gameObject();
      if (g->activeSelf() && g->GetComponent<game::Obj_3D>()) ++n;
    }
    return n;
  };
  runner->Weapon_Load_New(1);
  engine::Ref<engine::GameObject> sword = runner->weapons_Current;
  runner->Weapon_Load_New(1);
  EXPECT_EQ(held(), 1);
  EXPECT_EQ(runner->weapons_Current, sword);  // the pool hands the same copy back out

  runner->Weapon_Load_New(2);
  EXPECT_EQ(held(), 1);
  EXPECT_FALSE(sword->activeSelf());
  EXPECT_NE(sword->transform().parent(), hand);
  // The pool files its objects by name. Two loads of weapon 1 used a single copy, so one entry is
  // waiting there, not two.
  EXPECT_EQ(pool->hashTableObjects[sword->name()].size(), 1u);
  engine::GameObject* hammer = runner->weapons_Current;
  EXPECT_EQ(hammer->transform().parent(), hand);
  // The table angles go to a quaternion and back as well, since one rotation can be written as
  // different angles, such as -90 and 270.
  EXPECT_EQ(hammer->transform().localEulerAngles(), engine::QuatToEuler(engine::EulerToQuat(data->listWeapon[2].handRotation)));
}

// In the hand and on a weapon offer's pedestal alike, one pooled model shown in turn as both weapons.
TEST_F(LookTest, AWeaponTakesItsTableColoursSoOneModelServesTwoWeapons) {
  const int axe = 0, golden = 8;
  // Both weapons must name the same model, or the test would not show a shared one changing its
  // colours.
  ASSERT_EQ(data->listWeapon[golden].rightHandObject, data->listWeapon[axe].rightHandObject);
  data->playerData.buildComplete = {{game::ID::House_1, 100, 30}, {game::ID::House_2, 0, 0}};  // offers are live
  auto* offer = engine::TemplateLibrary::Get().Instantiate("WeaponChange")->GetComponent<game::WeaponChange>();
  const std::vector<std::pair<const char*, std::function<engine::GameObject*(int)>>> holders = {
      {"hand", [&](int w) { runner->Weapon_Load_New(w); return runner->weapons_Current.get(); }},
      {"pedestal", [&](int w) { offer->SetWeapon(w); return offer->weaponCur.get(); }},
  };
  // Going back to the axe at the end catches golden colours left on the reused model.
  for (const auto& [where, show] : holders)
    for (int w : {axe, golden, axe}) {
      SCOPED_TRACE(std::string(where) + ", weapon " + std::to_string(w));
      engine::GameObject* model = show(w);
      auto* look = model ? model->GetComponent<game::Obj_3D>() : nullptr;
      ASSERT_TRUE(look && look->mesh3D);
      const auto& materials = look->mesh3D->sharedMaterials();
      const auto& colors = data->listWeapon[static_cast<size_t>(w)].listColor;
      // One material for each table colour; the equal counts also keep the indexing below in
      // range.
      ASSERT_EQ(materials.size(), colors.size());
      for (size_t i = 0; i < colors.size(); ++i) EXPECT_EQ(materials[i]->color, colors[i]);
    }
}

TEST_F(LookTest, TheLookPickersSwitchOneBuiltInWeaponAtATimeInItsTableColours) {
  // The built-in models run parallel to the weapon table, so index 8 picks the same weapon in
  // both.
  ASSERT_EQ(runner->weapons.size(), data->listWeapon.size());
  const size_t golden = 8;
  runner->Weapon_Load(static_cast<int>(golden));
  // Goes through the whole list, so a second model left on fails as surely as the chosen one left
  // off.
  for (size_t i = 0; i < runner->weapons.size(); ++i) EXPECT_EQ(runner->weapons[i]->activeSelf(), i == golden);
  const auto& materials = runner->weapons[golden]->GetComponent<game::Obj_3D>()->mesh3D->sharedMaterials();
  const auto& colors = data->listWeapon[golden].listColor;
  ASSERT_EQ(materials.size(), colors.size());
  for (size_t i = 0; i < colors.size(); ++i) EXPECT_EQ(materials[i]->color, colors[i]);
}

TEST_F(LookTest, TheEyesShowOnlyWhenAskedForAndTheWingsAtTheFlyEvent) {
  // The flag alone shows nothing; Anim_Eye applies it, so it is called after each change.
  runner->isEye = false;
  runner->Anim_Eye();
  EXPECT_FALSE(runner->animEye->activeSelf());
  runner->isEye = true;
  runner->Anim_Eye();
  EXPECT_TRUE(runner->animEye->activeSelf());
  runner->Anim_Fly();
  EXPECT_TRUE(runner->objFly->activeSelf());
}

}  // namespace
