/*
 * Dressing has three steps: authored child paths become references, the previous skin's parts come
 * off, and the table entry's components go onto their slots. ReadFields only stores the paths;
 * Awake or the first SetSkinModel, whichever comes first, resolves them. A component either
 * switches on the mesh built into its slot or hangs a fresh copy of a part model from the slot's
 * bone. listSkinModel holds what is worn between calls, which is how the next dressing knows what
 * to remove.
 */
#include "shop/CharacterModel.h"

#include "core/ContentReader.h"
#include "core/DataManager.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/scene/Template.h"
#include "runner/InputMove.h"
#include "shop/Obj_3D.h"

namespace game {

namespace {

constexpr int kSlotCount = static_cast<int>(CharSkin_Skeleton::L_ForeArm) + 1;

// Null covers both no description and a texture that failed and was logged; the callers treat
// either as a part without a texture.
engine::TexturePtr partTexture(const std::optional<TextureDescription>& description, const std::string& skin) {
  if (!description) return nullptr;
  std::string error;
  engine::TexturePtr t = engine::TextureFromDescription(*description, &error);
  if (!t) engine::Log::Error("skin \"{}\": texture: {}", skin, error);
  return t;
}

}  // namespace

// "listSkinModel": [{"skeleton": "Head", "tran_Container": "Body/Head", "skinMesh3D": "Body/Head/Mesh",
//                    "isSkinMesh": false}, ...], one entry per slot; the paths are child paths of this object.
void CharacterModel::ReadFields(engine::FieldReader& f) {
  f.ReadRef("weapon", weapon);
  f.ReadRef("rightHandContainer", rightHandContainer);
  const nlohmann::json& list = f.Raw("listSkinModel");
  if (list.is_null()) return;
  if (!list.is_array()) {
    f.Error("listSkinModel", "expected a list of slots");
    return;
  }
  // Every slot exists even if the list leaves it out, so an enum value can index it directly; an
  // unlisted slot has no bone or mesh and is passed over when dressing.
  listSkinModel.assign(kSlotCount, SkinModel{});
  slotPaths_.assign(kSlotCount, SlotPaths{});
  for (int k = 0; k < kSlotCount; ++k) listSkinModel[k].skeleton = static_cast<CharSkin_Skeleton>(k);
  std::vector<std::string> problems;
  ContentReader reader("", problems);
  for (size_t i = 0; i < list.size(); ++i) {
    const nlohmann::json& e = list[i];
    std::string at = "entry " + std::to_string(i);
    int slot = 0;
    // Enum fills slot, so the range tests must follow it. A rejected entry is reported and the
    // rest are still read; if two entries name one slot, the later replaces the earlier.
    if (!e.is_object() || !reader.Enum(e, at, "skeleton", "CharSkin_Skeleton", slot) || slot <= 0 || slot >= kSlotCount) {
      f.Error("listSkinModel", at + ": expected {\"skeleton\": a CharSkin_Skeleton name other than None, ...}");
      continue;
    }
    SkinModel& s = listSkinModel[static_cast<size_t>(slot)];
    s.isSkinMesh = e.value("isSkinMesh", false);
    slotPaths_[static_cast<size_t>(slot)] = {e.value("tran_Container", ""), e.value("skinMesh3D", "")};
  }
  for (const std::string& p : problems) f.Error("listSkinModel", p);
}

void CharacterModel::Awake() { resolveSlots(); }

void CharacterModel::resolveSlots() {
  engine::Transform& root = transform();
  for (size_t k = 0; k < slotPaths_.size() && k < listSkinModel.size(); ++k) {
    SkinModel& s = listSkinModel[k];
    const SlotPaths& paths = slotPaths_[k];
    if (!paths.bone.empty()) {
      s.tran_Container = root.Find(paths.bone);
      if (!s.tran_Container) engine::Log::Error("CharacterModel \"{}\": no bone at \"{}\"", name(), paths.bone);
    }
    if (!paths.skinMesh.empty()) {
      engine::Transform* mesh = root.Find(paths.skinMesh);
      s.skinMesh3D = mesh ? mesh->gameObject()->GetComponent<engine::MeshRenderer>() : nullptr;
      if (!s.skinMesh3D) engine::Log::Error("CharacterModel \"{}\": no mesh at \"{}\"", name(), paths.skinMesh);
      else s.skinMesh3D->gameObject()->SetActive(false);
    }
  }
  // With the paths gone a second call does nothing, so SetSkinModel can call this every time
  // without repeating the errors.
  slotPaths_.clear();
}

void CharacterModel::SetSkinModel(int idCharSkin, InputMove* charBase) {
  // A figure that never woke (a skin's picture) finds its bones here.
  resolveSlots();
  for (SkinModel& s : listSkinModel) {
    if (s.obj_3D) engine::DestroyImmediate(s.obj_3D->gameObject());
    s.obj_3D = nullptr;
    if (s.skinMesh3D) s.skinMesh3D->gameObject()->SetActive(false);
  }
  // Comes before the index check: an unknown skin still strips the figure and reaches
  // ChangeMaterial, then attaches nothing.
  if (charBase) charBase->ChangeMaterial(false, idCharSkin);

  if (!DataManager::Instance) return;
  const auto& skins = DataManager::Instance->listCharSkin;
  if (idCharSkin < 0 || idCharSkin >= static_cast<int>(skins.size())) return;
  const Data_CharSkin& skin = skins[static_cast<size_t>(idCharSkin)];
  auto& library = engine::TemplateLibrary::Get();

  for (const CharSkin_Component& c : skin.listComponent) {
    auto slot = static_cast<size_t>(c.skeleton);
    if (slot >= listSkinModel.size()) continue;
    SkinModel& s = listSkinModel[slot];
    engine::TexturePtr texture = partTexture(c.texture, skin.keyID);

    if (c.isSkinMesh) {
      if (!s.skinMesh3D) continue;
      s.skinMesh3D->gameObject()->SetActive(true);
      std::vector<engine::vec4> colors = Obj_3D::ColorsOf(c.obj_3D);
      const auto& materials = s.skinMesh3D->materials();
      for (size_t j = 0; j < materials.size(); ++j) {
        // A texture goes over white so that it is not tinted. Without one, material j takes colour
        // j and any beyond the list stay as they are: with 3 materials and 2 colours, the third is
        // unchanged.
        materials[j]->color = texture ? engine::vec4(1.0f) : (j < colors.size() ? colors[j] : materials[j]->color);
        // Assigned even when null, which clears the texture an earlier skin left on this built-in
        // mesh.
        materials[j]->mainTexture = texture;
      }
      continue;
    }

    if (!s.tran_Container) continue;
    engine::GameObject* part = library.Instantiate(c.obj_3D, s.tran_Container.get());
    if (!part) continue;
    engine::Transform& t = part->transform();
    t.SetLocalPosition(c.pos_Skin);
    t.SetLocalEulerAngles(c.rot_Skin);
    t.SetLocalScale(engine::vec3(c.sca_Skin));
    // A fresh copy's colours are its template's.
    Obj_3D* look = Obj_3D::On(*part);
    look->ApplyColors();
    if (look->mesh3D) {
      for (const auto& m : look->mesh3D->materials()) m->mainTexture = texture;
    } else if (texture) {
      // On a figure that never woke the part's blocks stay apart (and keep their own colours).
      std::vector<engine::MeshRenderer*> blocks;
      part->GetComponentsInChildren(blocks, true);
      for (engine::MeshRenderer* b : blocks)
        for (const auto& m : b->materials()) m->mainTexture = texture;
    }
    s.obj_3D = look;
  }
}

}  // namespace game
