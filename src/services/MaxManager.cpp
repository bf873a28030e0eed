/*
 * Drives rewarded videos through a chain of SDK events. Awake reads the settings, OnStart
 * subscribes to the initialized event and starts the SDK, and that event attaches the rewarded
 * handlers and loads the first video. A request stores the caller's action and clears the reward
 * flag; the reward event sets the flag, and the hidden event loads the next video and runs the
 * action if the flag is set. OnStart is a plain method, not an engine override, so it has to be
 * called, and after Awake, which supplies the key.
 */
#include "services/MaxManager.h"

#include <exception>

#include "core/GameContent.h"
#include "core/UIManager.h"
#include "engine/core/Log.h"
#include "engine/time/Routine.h"
#include "platform/Services.h"
#include "services/FirebaseManager.h"

namespace game {

namespace {
platform::Ads& sdk() { return platform::Services::Get().ads; }
}  // namespace

void MaxManager::Awake() {
  if (!engine::ClaimSingleInstance(Ins, this)) return;
  engine::DontDestroyOnLoad(gameObject());
  // The content check has made sure of their form; these are the product's own values.
  const auto& settings = GameContent::Get().settings;
  MaxSdkKey = settings.value("maxSdkKey", "");
  RewardedAdUnitId = settings.value("rewardedAdUnitId", "");
  RewardedAdUnitId_IOS = settings.value("rewardedAdUnitIdIOS", "");
  isIOS = settings.value("isIOS", false);
}

void MaxManager::OnDestroy() {
  // The list holds one id from OnStart and one that all seven rewarded handlers share, so a single
  // Unsubscribe is relied on to drop every handler under its id.
  for (int id : subscriptions_) sdk().Unsubscribe(id);
  subscriptions_.clear();
}

void MaxManager::OnStart() {
  platform::Ads& ads = sdk();
  int id = ads.NewSubscriptionId();
  subscriptions_.push_back(id);
  // Subscribed before InitializeSdk, so the event is not missed even if the SDK raises it during
  // that call.
  ads.sdkInitialized.Subscribe(id, [self = engine::Ref<MaxManager>(this)] {
    if (self) self->OnSdkInitialized();
  });
  ads.SetSdkKey(MaxSdkKey);
  ads.InitializeSdk();
}

void MaxManager::OnSdkInitialized() {
  platform::Ads& ads = sdk();
  int id = ads.NewSubscriptionId();
  subscriptions_.push_back(id);
  // The handlers hold a weak reference: the SDK may outlive this object.
  engine::Ref<MaxManager> self(this);
  auto& r = ads.rewarded;
  r.loaded.Subscribe(id, [self](const std::string& u) { if (self) self->OnRewardedAdLoaded(u); });
  r.loadFailed.Subscribe(id, [self](const std::string& u, int e) { if (self) self->OnRewardedAdLoadFailed(u, e); });
  r.displayFailed.Subscribe(id, [self](const std::string& u, int e) { if (self) self->OnRewardedAdDisplayFailed(u, e); });
  r.displayed.Subscribe(id, [self](const std::string& u) { if (self) self->OnRewardedAdDisplayed(u); });
  r.clicked.Subscribe(id, [self](const std::string& u) { if (self) self->OnRewardedAdClicked(u); });
  r.hidden.Subscribe(id, [self](const std::string& u) { if (self) self->OnRewardedAdHidden(u); });
  r.rewardReceived.Subscribe(id, [self](const std::string& u, const platform::AdReward& w) {
    if (self) self->OnRewardedAdReceivedReward(u, w);
  });
  // Comes after the subscriptions, so the outcome of the first load already finds its handlers.
  LoadRewardedAd();
}

// Loading, the readiness test and showing all take the unit from here; they must agree, or a video
// would be loaded for one unit and asked for under another.
const std::string& MaxManager::RewardedUnit() const { return isIOS ? RewardedAdUnitId_IOS : RewardedAdUnitId; }

void MaxManager::LoadRewardedAd() { sdk().LoadRewardedAd(RewardedUnit()); }

bool MaxManager::Show_Reward_Ads(std::function<void()> _action, const std::string& _placement) {
  try {
    // Sent before readiness is known, so the click event also counts requests that end in the "try
    // again" warning.
    if (FirebaseManager* analytics = FirebaseManager::Instance.get()) analytics->Event_Ads_Reward_Click(_placement);
    ActionRewardAdsComplete = std::move(_action);
    // Cleared before the show, so a reward left over from an earlier video cannot pay for this
    // one.
    recieveReward = false;
    return ShowRewarded(_placement);
  } catch (const std::exception& e) {
    engine::Log::Error("ads: the rewarded video for \"{}\" could not be requested: {}", _placement, e.what());
    return false;
  }
}

// True means the show call was made. A video that then fails to display is reported later, through
// OnRewardedAdDisplayFailed.
bool MaxManager::ShowRewarded(const std::string& _placement) {
  platform::Ads& ads = sdk();
  if (!ads.IsRewardedAdReady(RewardedUnit())) {
    if (UIManager* ui = UIManager::Ins.get()) ui->ShowWarning(kVideoFailText);
    return false;
  }
  if (auto* attribution = platform::Services::Get().attribution.get()) attribution->SendEvent("show_rewarded", {});
  if (FirebaseManager* analytics = FirebaseManager::Instance.get()) analytics->Event_Ads_Reward_Show(_placement);
  ads.ShowRewardedAd(RewardedUnit());
  return true;
}

void MaxManager::OnRewardedAdLoaded(const std::string&) { engine::Log::Info("ads: rewarded video loaded"); }

void MaxManager::OnRewardedAdLoadFailed(const std::string&, int error) {
  engine::Log::Info("ads: rewarded video failed to load (error {}); loading again in {} s", error, kReloadAfterFailSeconds);
  if (FirebaseManager* analytics = FirebaseManager::Instance.get()) analytics->Event_Ads_reward_Fail();
  // Each failed load queues one more attempt after the pause, with no limit on attempts, so a
  // device that was offline gets a video once loading works again.
  StartCoroutine(IE_LoadAfterFailure());
}

engine::Routine MaxManager::IE_LoadAfterFailure() {
  co_await engine::Yielders::Get(kReloadAfterFailSeconds);
  LoadRewardedAd();
}

// Loads again at once, without the pause used after a failed load. The requester's action is not
// run here, since no reward has been recorded.
void MaxManager::OnRewardedAdDisplayFailed(const std::string&, int error) {
  engine::Log::Info("ads: rewarded video failed to display (error {})", error);
  LoadRewardedAd();
}

void MaxManager::OnRewardedAdDisplayed(const std::string&) { engine::Log::Info("ads: rewarded video displayed"); }

void MaxManager::OnRewardedAdClicked(const std::string&) { engine::Log::Info("ads: rewarded video clicked"); }

// The next load starts whether or not a reward was earned. Payment relies on the reward event
// arriving before this one: flag set, video closed, flag cleared, action run. A video closed early
// leaves the flag false, and the action is not run.
void MaxManager::OnRewardedAdHidden(const std::string&) {
  LoadRewardedAd();
  if (!recieveReward) return;
  recieveReward = false;
  // Taken out first: the action may make the next request itself.
  std::function<void()> action = std::move(ActionRewardAdsComplete);
  // A moved-from std::function is in an unspecified state, so it is emptied explicitly. This must
  // precede the call, or it would wipe an action stored by a request made inside it.
  ActionRewardAdsComplete = nullptr;
  if (action) action();
}

// Only notes the reward; running the action waits until the video has closed.
void MaxManager::OnRewardedAdReceivedReward(const std::string&, const platform::AdReward&) { recieveReward = true; }

}  // namespace game
