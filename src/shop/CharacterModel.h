#pragma once
// Dresses the runner's skeleton in a skin: removes what the previous skin attached, then attaches the
// skin's parts to their bones (copies of part models, or the built-in meshes of a slot) with their
// placement, colours and texture.
#include <string>
#include <vector>

#include "core/GameTables.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Animator;
class MeshRenderer;
}  // namespace engine

namespace game {

class InputMove;
class Obj_3D;

struct SkinModel {
  CharSkin_Skeleton skeleton = CharSkin_Skeleton::None;
  bool isSkinMesh = false;
  engine::Ref<engine::Transform> tran_Container;  // the bone separate models hang from
  engine::Ref<Obj_3D> obj_3D;                     // the part attached now
  engine::Ref<engine::MeshRenderer> skinMesh3D;   // the slot's built-in mesh, hidden unless worn
};

class CharacterModel : public engine::Component {
 public:
  engine::Ref<Obj_3D> weapon;
  engine::Ref<engine::Transform> rightHandContainer;
  engine::Ref<engine::Animator> TempAnimator;
  std::vector<engine::Ref<engine::GameObject>> weaponModels;
  std::vector<SkinModel> listSkinModel;  // indexed by CharSkin_Skeleton value

  void Awake() override;
  void ReadFields(engine::FieldReader& f) override;

  void SetSkinModel(int idCharSkin, InputMove* charBase);

 private:
  struct SlotPaths {
    std::string bone, skinMesh;
  };
  void resolveSlots();
  std::vector<SlotPaths> slotPaths_;  // authored child paths, resolved on waking or at the first dressing
};

}  // namespace game
