/*
 * Runs the raid from the UI side: a rewarded video hides the home islands and shows the rival one,
 * a chosen target sends the catapult, and a further video grants another throw. The rival and the
 * catapult are looked up by component at each step, and a call whose object is missing is skipped.
 */
#include "core/ShowHide.h"
#include "island/Catapult.h"
#include "island/EnemyIsland.h"
#include "island/MyIsland.h"
#include "island/UI_Build.h"
#include "services/FirebaseManager.h"
#include "services/RewardedVideo.h"
#include "services/SoundController.h"

namespace game {

namespace {
// Each placement string goes into both the request and its completion event, so the two can be
// matched in the analytics.
constexpr const char* kRaidPlacement = "Attack_Island";
constexpr const char* kThrowPlacement = "Attack_Island_Tnt";

EnemyIsland* rival(const engine::Ref<engine::GameObject>& holder) { return holder ? holder->GetComponent<EnemyIsland>() : nullptr; }
Catapult* thrower(const engine::Ref<engine::GameObject>& holder) { return holder ? holder->GetComponent<Catapult>() : nullptr; }

void rewardComplete(const char* placement) {
  if (FirebaseManager* analytics = FirebaseManager::Instance.get()) analytics->Event_Ads_Reward_Complete(placement);
}
}  // namespace

void UI_Build::Button_Build_Attack() {
  // Hiding the home islands mid-placement would stop the routine before the islands and the record agree.
  if (myIsland && myIsland->isPlacing) return;
  SoundController::Play(&SoundController::UI_Click);
  // The callback runs after the video, when this screen may be gone, so it holds a Ref and tests
  // it before use.
  Show_Reward_Ads([self = engine::Ref<UI_Build>(this)] { if (self) self->Attack_Done(); }, kRaidPlacement);
}

void UI_Build::Attack_Done() {
  rewardComplete(kRaidPlacement);
  if (myIsland) myIsland->Show(false);
  if (EnemyIsland* enemy = rival(enemyIsland)) enemy->Show(true);
}

void UI_Build::Button_Shoot(engine::Transform* _transTarget) {
  SoundController::Play(&SoundController::UI_Click);
  if (EnemyIsland* enemy = rival(enemyIsland)) enemy->Bubble_Hide();
  if (Catapult* c = thrower(catapult)) c->Attack(_transTarget);
}

void UI_Build::Attack_End() {
  if (EnemyIsland* enemy = rival(enemyIsland)) enemy->isShow();
}

void UI_Build::Button_Ads_Attack() {
  Show_Reward_Ads([self = engine::Ref<UI_Build>(this)] { if (self) self->Add_TNT(); }, kThrowPlacement);
}

void UI_Build::Add_TNT() {
  rewardComplete(kThrowPlacement);
  if (EnemyIsland* enemy = rival(enemyIsland)) {
    enemy->Attack();
    enemy->Bubble_Show();
  }
}

}  // namespace game
