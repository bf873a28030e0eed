#include "rewards/ChestLucky.h"

#include <map>

#include "core/DataManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/ModelView.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rewards/ChestController.h"
#include "services/SoundController.h"

namespace game {

namespace {

constexpr float kPayDelay = 1.0f;  // the lid is up and the prize shows before it is paid
constexpr engine::ivec2 kIconPixels{160, 160};

// Draws the given templates side by side, out of the world, into one picture.
engine::TexturePtr snapshot(const std::vector<std::string>& templates) {
  engine::GameObject* stage = engine::GameObject::Create("Icon Stage");
  stage->SetActive(false);
  int placed = 0;
  for (const std::string& name : templates)
    if (engine::GameObject* model = engine::TemplateLibrary::Get().Instantiate(name, &stage->transform()))
      model->transform().SetLocalPosition(engine::vec3(0.8f * static_cast<float>(placed++), 0.0f, 0.0f));
  engine::TexturePtr picture = placed > 0 ? engine::ModelView::Snapshot(*stage, kIconPixels) : nullptr;
  engine::DestroyImmediate(stage);
  return picture;
}

}  // namespace

engine::TexturePtr IconPicture(const TextureDescription& icon) {
  static std::map<std::string, engine::TexturePtr> drawn;
  const std::string key = icon.dump();
  if (auto it = drawn.find(key); it != drawn.end()) return it->second;
  engine::TexturePtr picture;
  if (icon.is_object() && icon.value("render", "") == "model") {
    picture = snapshot({icon.value("model", "")});
    if (!picture) engine::Log::Error("icon {}: no model of that name", key);
  } else if (!icon.is_null()) {
    std::string error;
    picture = engine::TextureFromDescription(icon, &error);
    if (!picture) engine::Log::Error("icon {}: {}", key, error);
  }
  return drawn[key] = picture;
}

engine::TexturePtr SkinPicture(const Data_CharSkin& skin) {
  if (skin.iconSkin) return skin.iconSkin;
  static std::map<std::string, engine::TexturePtr> drawn;
  if (auto it = drawn.find(skin.keyID); it != drawn.end()) return it->second;
  std::vector<std::string> parts;
  for (const CharSkin_Component& c : skin.listComponent)
    if (!c.obj_3D.empty()) parts.push_back(c.obj_3D);
  return drawn[skin.keyID] = snapshot(parts);
}

void ChestLucky::ReadFields(engine::FieldReader& f) {
  f.ReadRef("manager", manager);
  f.ReadRef("anim", anim);
  f.ReadRef("specialRw", specialRw);
  f.ReadRef("rewardIcon", rewardIcon);
  f.ReadRef("rewardValue", rewardValue);
}

engine::Button* ChestLucky::button() const {
  engine::Transform& t = transform();
  return t.childCount() > 0 ? t.GetChild(0)->gameObject()->GetComponent<engine::Button>() : nullptr;
}

void ChestLucky::Init(const S_ChestRewardInfo& rw, bool isBest) {
  SetSpecialReward(false);
  reward = rw;
  isOpened = false;
  payPending_ = false;
  Disable(false);
  if (!isBest) {
    if (rewardIcon) {
      rewardIcon->sprite = IconPicture(rw.icon);
      rewardIcon->SetNativeSize();
    }
    value = engine::Random::Range(rw.valueMin, rw.valueMax + 1);
  } else {
    value = 1;
  }
  if (rewardValue) {
    rewardValue->SetText("+" + std::to_string(value));
    rewardValue->SetEnabled(value > 1);
  }
}

void ChestLucky::OnClick() {
  ChestController* room = manager.get();
  if (!room || !room->CheckCanOpen() || isOpened) return;
  SoundController::Play(&SoundController::Gold_Chest);
  room->openSpecial -= 1;
  paysSkin_ = room->openSpecial <= 0 && !room->isGetSpecial && room->CanGiveSkin();
  if (paysSkin_) {
    room->isGetSpecial = true;
    SetSpecialReward(true);
  }
  isOpened = true;
  Disable(true);
  if (anim) anim->Play("Open");
  payPending_ = true;
  StartCoroutine(IE_Pay());
  room->DegKey();
}

engine::Routine ChestLucky::IE_Pay() {
  co_await engine::Yielders::Get(kPayDelay);
  pay();
}

// Leaving the room before the payout still pays: the key is spent and the prize was shown.
void ChestLucky::OnDisable() { pay(); }

void ChestLucky::pay() {
  if (!payPending_) return;
  payPending_ = false;
  if (manager) manager->GetLuckyReward(reward, value, paysSkin_);
}

void ChestLucky::Vibration() {
  if (anim) anim->Play("Idle");
}

void ChestLucky::Disable(bool b) {
  if (engine::Button* b0 = button()) b0->interactable = !b;
}

void ChestLucky::SetSpecialReward(bool b) {
  if (specialRw) {
    specialRw->SetEnabled(b);
    if (b && manager) specialRw->sprite = manager->SkinOnOfferPicture();
  }
  if (rewardIcon) rewardIcon->SetEnabled(!b);
  if (rewardValue) rewardValue->SetEnabled(!b && value > 1);
}

}  // namespace game
