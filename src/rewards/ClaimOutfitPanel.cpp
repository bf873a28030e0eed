/*
 * Shows the skin or weapon just won and, on Close, puts the counters back and asks UIManager for
 * the chest room.
 */
#include "rewards/ClaimOutfitPanel.h"

#include "core/UIManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "services/SoundController.h"

namespace game {

namespace {
constexpr float kWeaponSide = 520.0f;
}

void ClaimOutfitPanel::ReadFields(engine::FieldReader& f) { f.ReadRef("rewardImg", rewardImg); }

void ClaimOutfitPanel::Init(const engine::TexturePtr& s, bool b) {
  if (!rewardImg) return;
  rewardImg->sprite = s;
  // A weapon the table gives no icon: the panel's glow stays, without a blank card on it.
  rewardImg->SetEnabled(s != nullptr);
  if (b) {
    rewardImg->SetNativeSize();
  } else if (engine::RectTransform* rect = rewardImg->rectTransform()) {
    rect->SetSizeWithCurrentAnchors(engine::Axis::Horizontal, kWeaponSide);
    rect->SetSizeWithCurrentAnchors(engine::Axis::Vertical, kWeaponSide);
  }
}

void ClaimOutfitPanel::Close() {
  // UnlockPanel hides the gold and level name for a weapon offer, so they are turned back on here
  // before moving on. A skin offer leaves them alone, and the same calls serve for it.
  if (UIManager::Ins) {
    UIManager::Ins->ShowKey(false);
    UIManager::Ins->ShowGold(true);
    UIManager::Ins->ShowLevelName(true);
  }
  SoundController::Play(&SoundController::UI_Click);
  if (UIManager::Ins) UIManager::Ins->ShowChest();
}

}  // namespace game
