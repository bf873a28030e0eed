/*
 * Runs one chest from setup to payout. Init gives it a prize and frees its button; OnClick decides
 * between gold and the room's skin, spends a key and starts a timed payout; pay hands the result
 * to the room. The room's openSpecial and isGetSpecial are shared by its chests, so opening one
 * changes what the next can give.
 */
#include "rewards/ChestLucky.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rewards/ChestController.h"
#include "services/SoundController.h"
#include "shop/ItemPictures.h"

namespace game {

namespace {

constexpr float kPayDelay = 1.0f;  // the lid is up and the prize shows before it is paid

}  // namespace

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
  // The count falls with each opened chest and the skin is due at 0: a room set to 1 gives it with
  // the first chest, while the default 1000 stays out of reach of six keys.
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
  // Spent last, so the room finds this chest already opened and its payout pending.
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
  // Cleared before paying, so the timed wait and OnDisable cannot both pay.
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
