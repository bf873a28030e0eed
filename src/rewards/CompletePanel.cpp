/*
 * Pays the level's gold, then runs a timed sequence towards a second, multiplied payment. Init
 * credits and resets while the panel is hidden; OnEnable starts the count, and Complete follows it
 * and brings in the buttons. A roll that starts a video stops the needle, ViewAdsDone credits the
 * multiple, and IE_FlyCoins only plays that gain out on the counter. The needle's position is the
 * one source of the multiplier, read for both the label and the payment, so it must stay still
 * between the press and the reward.
 */
#include "rewards/CompletePanel.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/RecordRanges.h"
#include "core/ShowHide.h"
#include "core/UIManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/scene/Template.h"
#include "engine/time/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIHandlers.h"
#include "engine/ui/UITweens.h"
#include "island/House.h"
#include "rewards/RewardRegistry.h"
#include "rewards/UnlockPanel.h"
#include "services/FirebaseManager.h"
#include "services/RewardedVideo.h"
#include "services/SettingPopup.h"
#include "services/SoundController.h"

namespace game {

namespace {

constexpr const char* kOfferPlacement = "end_game_offer";
constexpr const char* kRollPlacement = "xpoint_win_game";
constexpr int kRateLevel = 14;
constexpr float kButtonsDelay = 1.0f;
constexpr float kNoThanksDelay = 2.5f;
constexpr float kNoThanksFade = 0.5f;
constexpr float kCoinStagger = 0.05f;
constexpr float kCoinFlightMin = 0.3f, kCoinFlightMax = 0.6f;
constexpr float kRollReenableDelay = 0.2f;

// More coins for a bigger multiplier, so a good roll looks like one.
int CoinCount(int multiplier) {
  if (multiplier <= 2) return 3;
  if (multiplier == 3) return 7;
  if (multiplier == 4) return 10;
  return 12;
}

std::string plus(int value) { return "+" + std::to_string(value); }

void setText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

PlayerData* record() { return DataManager::Instance ? &DataManager::Instance->playerData : nullptr; }

void refreshGold() {
  if (GameManager::instance) GameManager::instance->Show_Gold_Update();
}

void logGoldEarned(const std::string& source, int amount) {
  if (FirebaseManager::Instance) FirebaseManager::Instance->Event_Gold_Earn(source, amount);
}

// A UI element's place on the screen: its pivot in window pixels.
engine::vec2 screenPoint(const engine::Transform& t) {
  auto* rect = t.gameObject()->GetComponent<engine::RectTransform>();
  return rect ? rect->LocalToScreenPoint(engine::vec2(0.0f)) : engine::vec2(t.position());
}

engine::TexturePtr readSprite(engine::FieldReader& f, const char* key) {
  const auto& raw = f.Raw(key);
  // A null description is accepted and gives no picture; one that is given but cannot be turned
  // into a texture is reported against its key.
  if (raw.is_null()) return nullptr;
  std::string why;
  engine::TexturePtr texture = engine::TextureFromDescription(raw, &why);
  if (!texture) f.Error(key, why);
  return texture;
}

}  // namespace

void CompletePanel::ReadFields(engine::FieldReader& f) {
  f.ReadRef("anim", anim);
  f.ReadRef("fx1", fx1);
  f.ReadRef("fx2", fx2);
  f.ReadRef("fx3", fx3);
  f.ReadRef("title", title);
  sprWin = readSprite(f, "sprWin");
  sprLose = readSprite(f, "sprLose");
  f.ReadRef("txtBuildingProcess", txtBuildingProcess);
  f.ReadRef("IPoint", IPoint);
  f.ReadRef("IPointRoot", IPointRoot);
  f.Read("r", r);
  f.Read("speed", speed);
  if (speed <= 0.0f) f.Error("speed", "must be above 0 seconds");
  f.ReadRef("txtMultiValue", txtMultiValue);
  f.ReadRef("txtRewardNormal", txtRewardNormal);
  f.ReadRef("noThanks", noThanks);
  f.ReadRef("StopBtn", StopBtn);
  f.ReadRef("StopBtnImg", StopBtnImg);
  f.ReadRef("continueBtn", continueBtn);
  f.ReadRef("CoinFake", CoinFake);
  f.ReadRef("coinBoard", coinBoard);
  // Without these the panel cannot run its sequence; say so at load rather than fail quietly later.
  for (const char* key : {"anim", "title", "txtBuildingProcess", "IPoint", "IPointRoot", "txtMultiValue",
                          "txtRewardNormal", "noThanks", "StopBtn", "StopBtnImg", "continueBtn", "CoinFake", "coinBoard"})
    if (!f.Has(key)) f.Error(key, "missing: the level-complete panel needs it");
}

// Pays, clears what the last showing left and starts the needle; the count and the buttons wait
// for OnEnable. Each call credits rewardNormal again, so it must run once per finished level.
void CompletePanel::Init(bool isVictory, int processBuilding, int rewardNormal) {
  setShown(continueBtn, false);
  onClicked = false;
  // Left the moment continue showed, the last roll never got its control back: each showing has one.
  setRollEnabled(true);

  // The level's gold is the player's at once, whatever is pressed here.
  if (PlayerData* pd = record()) pd->gold = SaturatingAdd(pd->gold, rewardNormal);
  logGoldEarned("win_game", rewardNormal);
  refreshGold();

  if (IPoint) {
    // The old sweep has to end before the needle is put back, or two tweens would drive its X at
    // once.
    engine::Tweens::Kill(*IPoint);
    if (IPointRoot) IPoint->SetPosition(IPointRoot->position());
  }
  isMove = false;
  _isVictory = isVictory;
  _processBuilding = processBuilding;
  _rewardNormal = rewardNormal;
  setShown(noThanks, false);

  if (title) title->sprite = isVictory ? sprWin : sprLose;
  setText(txtBuildingProcess, std::to_string(processBuilding) + "%");
  setText(txtRewardNormal, plus(rewardNormal));

  if (IPoint) {
    engine::Transform* needle = IPoint.get();
    // Sweeps from the spot just set to r and back without end, so it runs until StopRool or the
    // next Init kills it. Y and Z are read afresh at each step, which leaves them to the layout.
    engine::Tweens::Float(
        needle->gameObject(), [needle] { return needle->localPosition().x; },
        [needle](float x) {
          engine::vec3 p = needle->localPosition();
          needle->SetLocalPosition(engine::vec3(x, p.y, p.z));
        },
        r, speed)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
}

void CompletePanel::OnEnable() {
  // Init cleared this, so the label starts to follow the needle only when the panel appears.
  isMove = true;
  // A bonus level has no building progress to count and goes straight to Complete.
  ShowRatio(!(GameManager::instance && GameManager::instance->isBonus));
  if (FirebaseManager::Instance) FirebaseManager::Instance->Event_Ads_Reward_Offer(kOfferPlacement);
}

void CompletePanel::FixedUpdate() {
  // Widened before multiplying, because 5 x 500,000,000 is already past the range of int;
  // ClampToInt then brings the product back into it. ViewAdsDone uses the same sum, so the label
  // and the payment agree.
  if (isMove) setText(txtMultiValue, plus(ClampToInt(std::int64_t{OnRollClickDone()} * _rewardNormal)));
}

// Both ways end in Complete: at once when there is nothing to count, otherwise from the end of
// IE_CountRatio.
void CompletePanel::ShowRatio(bool isShow) {
  if (isShow && House::Ins) {
    setShown(txtBuildingProcess, true);
    StartCoroutine(IE_CountRatio(House::Ins->_ratioOld, House::Ins->_ratioBuild));
    return;
  }
  setShown(txtBuildingProcess, false);
  Complete();
}

engine::Routine CompletePanel::IE_CountRatio(int from, int to) {
  SoundController::Play(&SoundController::Player_RatioCount);
  // Shows one value per fixed step, both ends included: 20 to 45 takes 26 steps. If from is above
  // to, the loop is skipped, the label keeps the text Init gave it, and Complete still runs.
  for (int i = from; i <= to; ++i) {
    setText(txtBuildingProcess, std::to_string(i) + "%");
    co_await engine::FixedStep{};
  }
  if (SoundController::Instance) SoundController::Instance->StopSoundEffect();
  Complete();
}

void CompletePanel::Complete() {
  if (GameManager::instance && GameManager::instance->_level == kRateLevel && UIManager::Ins) UIManager::Ins->ShowRate();
  if (SettingPopup::Ins) SettingPopup::Ins->Vibrate_Trigger();
  if (UIManager::Ins) UIManager::Ins->ShowFx();
  // Kept so that ViewAdsDone can stop the reveal while it is still waiting.
  buttonsReveal_ = StartCoroutine(IE_ShowButtons());
}

engine::Routine CompletePanel::IE_ShowButtons() {
  co_await engine::Yielders::Get(kButtonsDelay);
  if (anim) anim->Play("ShowBtn");
  engine::CanvasGroup* group = noThanks ? noThanks->gameObject()->GetComponent<engine::CanvasGroup>() : nullptr;
  if (group) {
    engine::Tweens::Kill(group);
    // Made transparent before the control is shown, so it fades in rather than flashing up at full
    // strength. Without a CanvasGroup it simply appears.
    group->alpha = 0.0f;
  }
  // Counted from the end of the first wait, so no thanks arrives 3.5 seconds after Complete.
  co_await engine::Yielders::Get(kNoThanksDelay);
  setShown(noThanks, true);
  if (group) engine::Tweens::Fade(*group, 1.0f, kNoThanksFade);
}

// Each edge belongs to the zone on its left: -285 gives 2, -284 gives 3, 0 gives 5, 55 still gives
// 5 and 56 gives 4. Positions beyond the bar's ends give 2.
int CompletePanel::GetMultiply(float curPos) {
  // The right-hand edges sit 5 units further in than the left-hand ones, as the bar is drawn.
  if (curPos <= -285.0f) return 2;
  if (curPos <= -170.0f) return 3;
  if (curPos <= -55.0f) return 4;
  if (curPos <= 55.0f) return 5;
  if (curPos <= 165.0f) return 4;
  if (curPos <= 280.0f) return 3;
  return 2;
}

// Without a needle the position counts as 0, the middle of the bar.
int CompletePanel::OnRollClickDone() const { return GetMultiply(IPoint ? IPoint->localPosition().x : 0.0f); }

void CompletePanel::OnRollClick() {
  if (onClicked) return;
  SoundController::Play(&SoundController::UI_Click);
  // The video may outlive the panel (a scene load); the reward then finds no panel.
  const bool started = Show_Reward_Ads([self = engine::Ref<CompletePanel>(this)] { if (self) self->ViewAdsDone(); },
                                       kRollPlacement);
  // Set only when a video really started. Otherwise the needle keeps sweeping and the player can
  // press again.
  onClicked = started;
  if (!started) return;
  isMove = false;
  StopRool();
}

void CompletePanel::StopRool() {
  if (IPoint) engine::Tweens::Kill(*IPoint);
}

void CompletePanel::setRollEnabled(bool enabled) {
  // Both are switched, so the button stops reacting and its image stops catching touches.
  if (StopBtn) StopBtn->interactable = enabled;
  if (StopBtnImg) StopBtnImg->raycastTarget = enabled;
}

void CompletePanel::ViewAdsDone() {
  // A video that paid out quickly must not have no thanks fade in over the coins.
  StopCoroutine(buttonsReveal_);
  setShown(noThanks, false);
  // The sweep was stopped when the video started, so this is still the multiplier the player saw
  // at the press.
  t = OnRollClickDone();
  setRollEnabled(false);
  res = ClampToInt(std::int64_t{t} * _rewardNormal);
  if (FirebaseManager::Instance) FirebaseManager::Instance->Event_Ads_Reward_Complete(kRollPlacement);
  // The reward is the player's the moment the video pays, with its event in the same frame, so the
  // record and the analytics sink agree whenever the game stops; the coins only count the counter up.
  PlayerData* pd = record();
  // Taken before the credit, because the counter has to start from the old amount and climb to the
  // new one.
  const int before = pd ? pd->gold : 0;
  if (pd) pd->gold = SaturatingAdd(pd->gold, res);
  logGoldEarned(kRollPlacement, res);
  if (gameObject()->activeInHierarchy())
    StartCoroutine(IE_FlyCoins(before, res, t));
  else
    refreshGold();  // closed while the video played: no coins can fly, but the watched video still pays
}

engine::Routine CompletePanel::IE_FlyCoins(int shownFrom, int total, int multiplier) {
  countedGold_ = shownFrom;
  // The record already holds the new total, so the counter is set back to the old amount
  // explicitly.
  if (GameManager::instance) GameManager::instance->Show_Gold_Update(countedGold_);
  const int coinCount = CoinFake ? std::min(CoinCount(multiplier), CoinFake->childCount()) : 0;

  std::vector<engine::vec2> starts;
  for (int k = 0; k < coinCount; ++k) {
    engine::Transform* coin = CoinFake->GetChild(k);
    // The flight overwrites the coin's position, so its resting place is noted now and given back
    // on landing.
    starts.push_back(coin->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition);
    coin->gameObject()->SetActive(true);
    co_await engine::Yielders::Get(kCoinStagger);
  }

  // Reset before the first coin leaves: with a 0.05 second stagger and flights as short as 0.3
  // seconds, early coins can land while later ones are still setting off.
  arrivedCoins_ = 0;
  // Whole division drops the remainder: 250 gold over 12 coins is 20 each, so the landings add up
  // to 240 and the refresh after the wait supplies the last 10.
  const int share = coinCount > 0 ? total / coinCount : 0;
  const engine::vec2 board = coinBoard ? screenPoint(*coinBoard) : engine::vec2(0.0f);
  for (int k = 0; k < coinCount; ++k) {
    auto* rect = CoinFake->GetChild(k)->gameObject()->GetComponent<engine::RectTransform>();
    engine::vec2 start = starts[static_cast<size_t>(k)];
    engine::Tweens::Vector2(
        rect->gameObject(), [rect] { return rect->LocalToScreenPoint(engine::vec2(0.0f)); },
        [rect](engine::vec2 p) { rect->SetScreenPosition(p); }, board,
        engine::Random::Range(kCoinFlightMin, kCoinFlightMax))
        .SetEase(engine::Ease::Linear)
        .OnComplete([this, rect, start, share] {
          ++arrivedCoins_;
          // Hidden before it is moved back, so the return is not seen and the coin is in place for
          // the next flight.
          rect->gameObject()->SetActive(false);
          countedGold_ = SaturatingAdd(countedGold_, share);
          if (GameManager::instance) GameManager::instance->Show_Gold_Update(countedGold_);
          rect->anchoredPosition = start;
        });
    co_await engine::Yielders::Get(kCoinStagger);
  }
  // Flight times are random, so landings are counted instead of waiting a fixed time. With no
  // coins the condition holds at once and the counter goes straight to the total.
  co_await engine::WaitUntil{[this, coinCount] { return arrivedCoins_ >= coinCount; }};

  // The shares are whole numbers; the counter lands on the total the record already holds.
  refreshGold();

  setShown(continueBtn, true);
  setShown(noThanks, false);
  if (anim) anim->Play("ButtonHide");
  co_await engine::Yielders::Get(kRollReenableDelay);
  setRollEnabled(true);
}

void CompletePanel::NoThanks() {
  SoundController::Play(&SoundController::UI_Click);
  if (!UIManager::Ins) return;
  if (GameManager::instance && GameManager::instance->isSpecialMap) {
    UIManager::Ins->ResetGame();
    return;
  }
  // The panel is shown before it is opened, because Ins is set in its Awake and opening it starts
  // coroutines.
  UIManager::Ins->ShowUnlockPanel();
  if (UnlockPanel::Ins) UnlockPanel::Ins->OpenUnlockPanel();
}

void CompletePanel::Continue() { NoThanks(); }

void RegisterCompletePanel() {
  engine::ComponentRegistry::Register<CompletePanel>("CompletePanel");
  // The strings stand apart from the C++ names. A renamed method must keep its string, StopRool's
  // spelling included, as long as screen data refers to it.
  engine::UIHandlers::Register<CompletePanel>("OnRollClick", &CompletePanel::OnRollClick);
  engine::UIHandlers::Register<CompletePanel>("NoThanks", &CompletePanel::NoThanks);
  engine::UIHandlers::Register<CompletePanel>("Continue", &CompletePanel::Continue);
  engine::UIHandlers::Register<CompletePanel>("StopRool", &CompletePanel::StopRool);
}

}  // namespace game
