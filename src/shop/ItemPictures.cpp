#include "shop/ItemPictures.h"

#include <map>
#include <string>

#include "core/DataManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelView.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "runner/InputMove.h"
#include "shop/CharacterModel.h"
#include "shop/WeaponModel.h"

namespace game {

namespace {

constexpr const char* kFigure = "Runner";
// Sizes in layout units, the largest each picture is shown at.
constexpr engine::ivec2 kLargeSide{512, 512};  // the claim panel shows a skin at its own size, a weapon at about it
constexpr engine::ivec2 kSmallSide{220, 220};  // a chest that holds the skin shows it at 220, the room 190, a shop tile 156
constexpr engine::ivec2 kTileSide{160, 160};  // a dance is shown only on its shop tile
constexpr engine::ivec2 kIconSide{160, 160};  // a chest's prize, at its own size on the chest
constexpr float kDancePoseSeconds = 0.5f;   // far enough into a dance to show its move
const engine::vec3 kWeaponTilt{0.0f, 0.0f, -35.0f};  // leaning, as a weapon is shown on a shop shelf

// Window pixels per layout unit on the game's screens; 1 before any screen is made.
float screenPixelsPerUnit() {
  for (const engine::Canvas* canvas : engine::Canvas::all())
    if (!canvas->worldSpace()) return canvas->scaleFactor();
  return 1.0f;
}

// What a picture is made of lives under this object for the moment it is drawn, out of the world.
// Asleep (never switched on) its components never wake: a copy of the runner claims no single
// instance, starts no body and plays no clip. Awake, block models merge and take a colour list.
class Stage {
 public:
  explicit Stage(bool awake) : root_(engine::GameObject::Create("Picture Stage")) { root_->SetActive(awake); }
  ~Stage() { engine::DestroyImmediate(root_); }
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  // nullptr for an unknown template; the caller says what the picture was for.
  engine::GameObject* add(const std::string& templateName) {
    engine::TemplateLibrary& library = engine::TemplateLibrary::Get();
    return library.Has(templateName) ? library.Instantiate(templateName, &root_->transform()) : nullptr;
  }
  // Drawn at the pixels the screen shows `units` at (a 540x960 window shows 512 units at 256 pixels),
  // so no picture holds more than is seen, and laid out at `units`.
  engine::TexturePtr shoot(engine::ivec2 units) const {
    const engine::vec2 pixels = glm::ceil(engine::vec2(units) * screenPixelsPerUnit());
    engine::TexturePtr picture = engine::ModelView::Snapshot(*root_, glm::max(engine::ivec2(pixels), engine::ivec2(1)));
    if (picture) picture->layoutSize = engine::vec2(units);
    return picture;
  }

 private:
  engine::GameObject* root_;
};

template <class T>
const T* entryAt(const std::vector<T>& table, int index) {
  return index >= 0 && static_cast<size_t>(index) < table.size() ? &table[static_cast<size_t>(index)] : nullptr;
}

// Until the figure has a body material of its own its blocks wear the game's shared authored ones,
// and dressing it would recolour every other object of that colour. The runner does the same on waking.
void ownBodyMaterial(InputMove& figure) {
  if (!figure.mesh3D) return;
  figure.mesh3D->material();
  for (const auto& part : figure.bodyParts)
    if (part) part->SetSharedMaterial(figure.mesh3D->sharedMaterial());
}

// A text field of a description, "" when absent or not text (a wrong type must not throw).
std::string textField(const TextureDescription& d, const char* key) {
  auto it = d.find(key);
  return it != d.end() && it->is_string() ? it->get<std::string>() : std::string();
}

engine::ivec2 sideOf(PictureSize size) { return size == PictureSize::Large ? kLargeSide : kSmallSide; }

engine::TexturePtr drawSkin(int skin, const Data_CharSkin& entry, PictureSize size) {
  Stage stage(false);
  engine::GameObject* figure = stage.add(kFigure);
  InputMove* body = figure ? figure->GetComponent<InputMove>() : nullptr;
  CharacterModel* model = figure ? figure->GetComponent<CharacterModel>() : nullptr;
  if (!body || !model) {
    engine::Log::Error("skin \"{}\": no picture: the \"{}\" template has no InputMove and CharacterModel to dress", entry.keyID, kFigure);
    return nullptr;
  }
  ownBodyMaterial(*body);
  // The same dressing as the runner's own skin change, so the picture shows what the player will wear.
  model->SetSkinModel(skin, body);
  return stage.shoot(sideOf(size));
}

engine::TexturePtr drawWeapon(const WeaponData& entry, PictureSize size) {
  Stage stage(true);
  engine::GameObject* model = stage.add(entry.rightHandObject);
  if (!model) {
    engine::Log::Error("weapon \"{}\": no picture: no model \"{}\"", entry.keyID, entry.rightHandObject);
    return nullptr;
  }
  model->transform().SetLocalEulerAngles(kWeaponTilt);
  DressWeapon(*model, entry);
  return stage.shoot(sideOf(size));
}

engine::TexturePtr drawDance(const PlayerDance& dance) {
  Stage stage(false);
  engine::GameObject* figure = stage.add(kFigure);
  InputMove* body = figure ? figure->GetComponent<InputMove>() : nullptr;
  if (!body || !body->anim) {
    engine::Log::Error("dance \"{}\": no picture: the \"{}\" template has no InputMove with an animator to pose", dance.obj, kFigure);
    return nullptr;
  }
  ownBodyMaterial(*body);
  // Asleep the animator never ticks on its own: it is moved to the pose by hand.
  body->anim->Play(dance.obj);
  body->anim->Tick(kDancePoseSeconds);
  return stage.shoot(kTileSide);
}

// Kept by the item's stable key, so a table read afresh never shows another item's picture.
using Drawn = std::map<std::string, engine::TexturePtr>;
struct Kept {
  Drawn small, large;
  Drawn& of(PictureSize size) { return size == PictureSize::Large ? large : small; }
};
Kept& skinPictures() {
  static Kept kept;
  return kept;
}
Kept& weaponPictures() {
  static Kept kept;
  return kept;
}

template <class Entry, class Draw>
engine::TexturePtr keptOrDrawn(Kept& kept, const Entry& entry, PictureSize size, Draw draw) {
  Drawn& drawn = kept.of(size);
  if (auto it = drawn.find(entry.keyID); it != drawn.end()) return it->second;
  return drawn[entry.keyID] = draw();
}

// Lets go of every large picture but that of `wanted` (of all when nullptr).
void keepOnlyLarge(Kept& kept, const std::string* wanted) {
  std::erase_if(kept.large, [&](const auto& entry) { return !wanted || entry.first != *wanted; });
}

}  // namespace

engine::TexturePtr SkinPicture(int skin, bool evenWithoutIcon, PictureSize size) {
  const Data_CharSkin* entry = DataManager::Instance ? entryAt(DataManager::Instance->listCharSkin, skin) : nullptr;
  if (!entry || !(entry->hasIcon || evenWithoutIcon)) return nullptr;
  return keptOrDrawn(skinPictures(), *entry, size, [&] { return drawSkin(skin, *entry, size); });
}

engine::TexturePtr WeaponPicture(int weapon, bool evenWithoutIcon, PictureSize size) {
  const WeaponData* entry = DataManager::Instance ? entryAt(DataManager::Instance->listWeapon, weapon) : nullptr;
  if (!entry || !(entry->hasIcon || evenWithoutIcon)) return nullptr;
  return keptOrDrawn(weaponPictures(), *entry, size, [&] { return drawWeapon(*entry, size); });
}

void DrawRewardPicturesAhead() {
  DataManager* data = DataManager::Instance.get();
  if (!data) return;
  // The unlock panel brings the record's skin closer while it is still locked; the weapon the runner
  // took an offer of is offered instead. A skin picked afresh as the panel opens is drawn then.
  const PlayerData& r = data->playerData;
  const int skin = r.unlockItem.id;
  const Data_CharSkin* skinEntry = entryAt(data->listCharSkin, skin);
  const CharSkin_Save* owned = entryAt(r.listCharSkin, skin);
  if (skinEntry && (!skinEntry->hasIcon || (owned && owned->isUnlock))) skinEntry = nullptr;
  const InputMove* runner = InputMove::instance.get();
  const int weapon = runner && !runner->prefabWeaponOffer.empty() ? runner->idWeaponOffer : -1;
  const WeaponData* weaponEntry = weapon >= 0 ? entryAt(data->listWeapon, weapon) : nullptr;
  // What goes is let go before anything is drawn.
  keepOnlyLarge(skinPictures(), skinEntry ? &skinEntry->keyID : nullptr);
  keepOnlyLarge(weaponPictures(), weaponEntry ? &weaponEntry->keyID : nullptr);
  if (skinEntry) SkinPicture(skin, false, PictureSize::Large);
  if (weaponEntry) WeaponPicture(weapon, false, PictureSize::Large);
}

engine::TexturePtr DancePicture(const PlayerDance& dance) {
  static std::map<std::string, engine::TexturePtr> drawn;
  if (auto it = drawn.find(dance.obj); it != drawn.end()) return it->second;
  return drawn[dance.obj] = drawDance(dance);
}

engine::TexturePtr IconPicture(const TextureDescription& icon) {
  static std::map<std::string, engine::TexturePtr> drawn;
  const std::string key = icon.dump();
  if (auto it = drawn.find(key); it != drawn.end()) return it->second;
  engine::TexturePtr picture;
  if (icon.is_object() && icon.contains("render")) {
    const std::string render = textField(icon, "render"), model = textField(icon, "model");
    if (render != "model") {
      engine::Log::Error("icon {}: \"render\" must be \"model\"", key);
    } else if (Stage stage(false); stage.add(model)) {
      picture = stage.shoot(kIconSide);
    } else {
      engine::Log::Error("icon {}: no block model named \"{}\"", key, model);
    }
  } else if (!icon.is_null()) {
    std::string error;
    picture = engine::TextureFromDescription(icon, &error);
    if (!picture) engine::Log::Error("icon {}: {}", key, error);
  }
  return drawn[key] = picture;
}

}  // namespace game
