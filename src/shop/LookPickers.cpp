/*
 * The pickers share one flow: opening shows the hand and hides btn_Letgo, and a pick marks one
 * entry, passes its index to showOnRunner and swaps the two. The subclasses differ only in which
 * loader of the runner they call. VideoRecord works apart from them, changing the texture of a
 * material directly.
 */
#include "shop/LookPickers.h"

#include "core/ShowHide.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/scene/Template.h"
#include "runner/InputMove.h"

namespace game {

void Video_Skin_Item::ReadFields(engine::FieldReader& f) { f.ReadRef("objPick", objPick); }

void Video_Skin_Item::Pick(bool _b) { setShown(objPick, _b); }

void LookPicker::ReadFields(engine::FieldReader& f) {
  f.ReadRefs("listItem", listItem);
  f.ReadRef("panel", panel);
  f.ReadRef("btn_Letgo", btn_Letgo);
  f.ReadRef("hand", hand);
}

void LookPicker::Button_Open() {
  setShown(hand, true);
  setShown(btn_Letgo, false);
  setShown(panel, true);
}

void LookPicker::Button_Close() { setShown(panel, false); }

// A value that matches no entry clears every mark but is still passed on to the runner.
void LookPicker::Button_Pick(int _value) {
  for (size_t i = 0; i < listItem.size(); ++i)
    if (listItem[i]) listItem[i]->Pick(static_cast<int>(i) == _value);
  showOnRunner(_value);
  setShown(btn_Letgo, true);
  setShown(hand, false);
}

void Video_Skin::showOnRunner(int value) {
  if (InputMove::instance) InputMove::instance->Skin_Load(value);
}

void Video_Weapon::showOnRunner(int value) {
  if (InputMove::instance) InputMove::instance->Weapon_Load(value);
}

void VideoRecord::ReadFields(engine::FieldReader& f) {
  const nlohmann::json& list = f.Raw("skin");
  if (list.is_null()) return;
  if (!list.is_array()) {
    f.Error("skin", "expected a list of texture descriptions");
    return;
  }
  // A description that fails is reported and left out, so the textures after it move up one place.
  for (const nlohmann::json& description : list) {
    std::string error;
    engine::TexturePtr texture = engine::TextureFromDescription(description, &error);
    if (texture) skin.push_back(std::move(texture));
    else f.ErrorAt(description, error);
  }
}

void VideoRecord::Start() {
  InputMove* runner = InputMove::instance.get();
  if (!runner) return;
  if (!anim) anim = runner->anim;
  // Taking the shared material means a texture set on it shows on everything that wears it.
  if (!matPlayer && runner->mesh3D) matPlayer = runner->mesh3D->sharedMaterial();
  if (anim) anim->Play("Win");
}

void VideoRecord::Update() {
  if (!engine::Input::GetMouseButtonDown(0) || skin.empty() || !matPlayer) return;
  if (stt < 0 || static_cast<size_t>(stt) >= skin.size()) stt = 0;
  matPlayer->mainTexture = skin[static_cast<size_t>(stt)];
  // Advances after showing, so the first tap shows the texture stt starts at; with 3 textures the
  // order is 0, 1, 2, 0.
  stt = (stt + 1) % static_cast<int>(skin.size());
}

}  // namespace game
