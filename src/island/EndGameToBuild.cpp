/*
 * Plays the end screen as a timed sequence and then offers one of two ways on. Show hides the
 * controls and starts IE_Show, which counts the percentage, adds the reward to the record and
 * compares the total with HammerTarget. Enough hammers bring up the build button; otherwise the
 * video offer and the leave control appear. A completed video leads through Ads_Complete to
 * IE_AdsComplete, which relies on the hammerAdd that IE_Show left behind.
 */
#include "island/EndGameToBuild.h"

#include <fmt/format.h>

#include "core/DataManager.h"
#include "core/PlayerRecord.h"
#include "core/RecordRanges.h"
#include "core/ShowHide.h"
#include "core/UIManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/RewardedVideo.h"
#include "island/UI_Build.h"
#include "obstacles/Feedback.h"
#include "services/SoundController.h"
#include "rewards/UnlockPanel.h"
#include "runner/CameraManager.h"
#include "services/FirebaseManager.h"

namespace game {

namespace {
constexpr const char* kHammerPlacement = "Get_Hammer";
}  // namespace

void EndGameToBuild::ReadFields(engine::FieldReader& f) {
  f.ReadRef("txtRatio", txtRatio);
  f.ReadRef("txtFill", txtFill);
  f.ReadRef("imgFill", imgFill);
  f.ReadRef("btnBuild", btnBuild);
  f.ReadRef("btnContinue", btnContinue);
  f.ReadRef("buildFill", buildFill);
  f.ReadRef("buildAds", buildAds);
  f.ReadRef("btnNoThank", btnNoThank);
  f.ReadRef("txtHammerAdd", txtHammerAdd);
}

int EndGameToBuild::HammerTarget() {
  DataManager* data = DataManager::Instance.get();
  // The price grows by 5 with the island count: 5 at a count of 0, 20 at a count of 3. The product
  // is taken in 64 bits so that it cannot overflow before it is clamped to int.
  return ClampToInt(std::int64_t{5} * (data ? data->Island_Count() : 0) + 5);
}

void EndGameToBuild::Show(int _lv) {
  // The controls go dark before the screen is activated, so none left from an earlier showing can
  // be pressed during the count.
  for (auto* control : {&buildAds, &btnNoThank, &buildFill, &btnBuild, &btnContinue}) setShown(*control, false);
  gameObject()->SetActive(true);
  StartCoroutine(IE_Show());
}

void EndGameToBuild::showHammers(int hammers, int target) {
  if (txtFill) txtFill->SetText(fmt::format("{0}/{1}", hammers, target));
  // A target of zero or less shows a full bar instead of dividing by it.
  if (imgFill) imgFill->fillAmount = target > 0 ? static_cast<float>(hammers) / static_cast<float>(target) : 1.0f;
}

engine::Routine EndGameToBuild::IE_Show() {
  if (txtRatio) txtRatio->SetText("0 %");
  Vibrate();
  if (UIManager* ui = UIManager::Ins.get()) ui->ShowFx();
  PlayerData* player = CurrentRecord();
  int hammers = player ? player->islandHammer : 0;
  int target = HammerTarget();
  showHammers(hammers, target);
  co_await engine::Yielders::Get(1.0f);

  SoundController::Play(&SoundController::Player_RatioCount);
  // One step per frame, 101 in all, so the length of the count follows the frame rate.
  for (int i = 0; i <= 100; ++i) {
    if (txtRatio) txtRatio->SetText(fmt::format("{} %", i));
    co_await engine::EndOfFrame{};
  }
  if (SoundController* sound = SoundController::Instance.get()) sound->StopSoundEffect();
  Vibrate();
  if (UIManager* ui = UIManager::Ins.get()) ui->ShowFx();
  co_await engine::Yielders::Get(1.0f);

  setShown(buildFill, true);
  for (int i = 0; i < kHammerReward; ++i) {
    // Only the local copy grows here, one hammer per 0.1 s for the display; the record gets the
    // whole reward in one go after the loop.
    hammers = SaturatingAdd(hammers, 1);
    showHammers(hammers, target);
    VibrateLight();
    co_await engine::Yielders::Get(0.1f);
  }
  // The record is fetched again because the routine has waited since the first lookup and the old
  // pointer may no longer hold.
  if ((player = CurrentRecord())) player->islandHammer = SaturatingAdd(player->islandHammer, kHammerReward);
  // What is still missing after the reward: with a target of 15 and 6 hammers before, the record
  // stands at 11 and hammerAdd is 4.
  hammerAdd = ClampToInt(std::int64_t{target} - (player ? player->islandHammer : hammers));
  if (txtHammerAdd) txtHammerAdd->SetText(std::to_string(hammerAdd));

  if (hammers >= target) {
    setShown(btnBuild, true);
  } else {
    setShown(btnBuild, false);
    setShown(btnContinue, false);
    setShown(buildAds, true);
    setShown(btnNoThank, true);
    if (FirebaseManager* analytics = FirebaseManager::Instance.get()) analytics->Event_Ads_Reward_Offer(kHammerPlacement);
  }
}

void EndGameToBuild::Button_Ads() {
  setShown(buildAds, false);
  // With no video the ad wrapper shows the warning itself; only the leave control remains.
  Show_Reward_Ads([self = engine::Ref<EndGameToBuild>(this)] {
    // The callback holds a Ref rather than a bare this, so a video that ends after the screen was
    // destroyed does nothing.
    if (self) self->Ads_Complete();
  }, kHammerPlacement);
}

void EndGameToBuild::Ads_Complete() {
  setShown(btnNoThank, false);
  StartCoroutine(IE_AdsComplete());
}

engine::Routine EndGameToBuild::IE_AdsComplete() {
  PlayerData* player = CurrentRecord();
  int hammers = player ? player->islandHammer : 0;
  int target = HammerTarget();
  showHammers(hammers, target);
  int shown = 0;
  do {
    hammers = SaturatingAdd(hammers, 1);
    showHammers(hammers, target);
    VibrateLight();
    co_await engine::Yielders::Get(0.1f);
  } while (++shown < hammerAdd);
  // The record is raised once by the full hammerAdd, separately from the count on display, and
  // only then does the build button appear.
  if ((player = CurrentRecord())) player->islandHammer = SaturatingAdd(player->islandHammer, hammerAdd);
  setShown(btnBuild, true);
}

void EndGameToBuild::Button_Build() {
  gameObject()->SetActive(false);
  // The finished run is reset and the camera put back to its default before the island screen
  // opens on top of that state.
  if (UIManager* ui = UIManager::Ins.get()) ui->ResetGame();
  if (CameraManager* camera = CameraManager::instance.get()) camera->SetCameraDefault();
  if (UI_Build* island = UI_Build::Instance.get()) island->Button_Build_Show();
}

void EndGameToBuild::Button_Continue() {
  gameObject()->SetActive(false);
  if (UIManager* ui = UIManager::Ins.get()) ui->ShowUnlockPanel();
  if (UnlockPanel* unlock = UnlockPanel::Ins.get()) unlock->OpenUnlockPanel();
}

}  // namespace game
