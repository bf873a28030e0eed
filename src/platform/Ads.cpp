/*
 * Stands between the game and an ad network, and supplies a desktop network that imitates rewarded
 * videos. Requests go from Ads to the network; results come back through the Report methods, which
 * trace them and then notify subscribers. DesktopAds reports nothing from inside a request: it
 * queues a notification or starts a countdown, and Tick delivers the result. AdsFrame drives Tick
 * each frame, so without it no load finishes and no video advances.
 */
#include "platform/Ads.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace platform {

namespace {

// The key and unit ids are settings of the product: the trace names the call, never them.
void traceCall(const char* call, nlohmann::ordered_json extra = nlohmann::ordered_json::object()) {
  nlohmann::ordered_json fields;
  // Ordered JSON keeps insertion order, so the call name leads the entry. An extra field named
  // "call" would overwrite it.
  fields["call"] = call;
  for (auto& [k, v] : extra.items()) fields[k] = v;
  engine::Trace::Emit("ads", std::move(fields));
}

void traceCallback(const char* callback, nlohmann::ordered_json extra = nlohmann::ordered_json::object()) {
  nlohmann::ordered_json fields;
  fields["callback"] = callback;
  for (auto& [k, v] : extra.items()) fields[k] = v;
  engine::Trace::Emit("ads", std::move(fields));
}

}  // namespace

// --- the front -----------------------------------------------------------------------------------

void Ads::SetSdkKey(const std::string& key) {
  traceCall("set_sdk_key");
  if (network_) network_->SetSdkKey(key);
}

void Ads::InitializeSdk() {
  traceCall("initialize");
  if (network_) network_->InitializeSdk();
}

void Ads::LoadRewardedAd(const std::string& unit) {
  traceCall("load");
  if (network_) network_->LoadRewardedAd(unit);
}

bool Ads::IsRewardedAdReady(const std::string& unit) {
  // Without a network the answer is false, so callers need no separate check.
  bool ready = network_ && network_->IsRewardedAdReady(unit);
  traceCall("is_ready", {{"ready", ready}});
  return ready;
}

void Ads::ShowRewardedAd(const std::string& unit) {
  traceCall("show");
  if (network_) network_->ShowRewardedAd(unit);
}

// The id is removed from every list, so the caller need not know where it was used. It must
// therefore not belong to different subscribers in different lists.
void Ads::Unsubscribe(int id) {
  sdkInitialized.Unsubscribe(id);
  rewarded.loaded.Unsubscribe(id);
  rewarded.loadFailed.Unsubscribe(id);
  rewarded.displayFailed.Unsubscribe(id);
  rewarded.displayed.Unsubscribe(id);
  rewarded.clicked.Unsubscribe(id);
  rewarded.hidden.Unsubscribe(id);
  rewarded.rewardReceived.Unsubscribe(id);
}

void Ads::ReportInitialized() {
  traceCallback("initialized");
  sdkInitialized.Notify();
}

void Ads::ReportLoaded(const std::string& unit) {
  traceCallback("loaded");
  rewarded.loaded.Notify(unit);
}

void Ads::ReportLoadFailed(const std::string& unit, int error) {
  traceCallback("load_failed", {{"error", error}});
  rewarded.loadFailed.Notify(unit, error);
}

void Ads::ReportDisplayFailed(const std::string& unit, int error) {
  traceCallback("display_failed", {{"error", error}});
  rewarded.displayFailed.Notify(unit, error);
}

void Ads::ReportDisplayed(const std::string& unit) {
  traceCallback("displayed");
  // Set before the notification, so a subscriber that asks already sees the video as on screen;
  // ReportHidden clears it in the same order.
  videoOnScreen_ = true;
  rewarded.displayed.Notify(unit);
}

void Ads::ReportClicked(const std::string& unit) {
  traceCallback("clicked");
  rewarded.clicked.Notify(unit);
}

void Ads::ReportHidden(const std::string& unit) {
  traceCallback("hidden");
  videoOnScreen_ = false;
  rewarded.hidden.Notify(unit);
}

void Ads::ReportRewardReceived(const std::string& unit, const AdReward& reward) {
  traceCallback("reward", {{"label", reward.label}, {"amount", reward.amount}});
  rewarded.rewardReceived.Notify(unit, reward);
}

// Replacing a network destroys the old one. The new one must be attached before it can report
// anything back.
void Ads::Use(std::unique_ptr<AdNetwork> network) {
  network_ = std::move(network);
  if (network_) network_->AttachTo(this);
}

void Ads::Tick(float seconds) {
  if (network_) network_->Tick(seconds);
}

void Ads::Reset() {
  // The network goes first, while the front it reports to is still intact.
  network_.reset();
  videoOnScreen_ = false;
  sdkInitialized.Clear();
  rewarded = RewardedAdNotifications{};
}

// Unscaled time keeps loads and videos running while the game's time scale is zero.
void AdsFrame::Animate(float) { ads_.Tick(engine::Time::unscaledDeltaTime); }

// --- modes ---------------------------------------------------------------------------------------

namespace {
struct ModeName {
  AdsMode mode;
  const char* name;
};
// Parsing and naming both read this table, so a new mode needs just one row here.
constexpr ModeName kModeNames[] = {
    {AdsMode::Player, "player"},  {AdsMode::Watch, "watch"},           {AdsMode::Skip, "skip"},
    {AdsMode::NoFill, "nofill"}, {AdsMode::FailDisplay, "faildisplay"},
};
}  // namespace

// The match is exact and case-sensitive: "watch" is found, "Watch" gives no value.
std::optional<AdsMode> ParseAdsMode(std::string_view text) {
  for (const ModeName& m : kModeNames)
    if (text == m.name) return m.mode;
  return std::nullopt;
}

const char* AdsModeName(AdsMode mode) {
  for (const ModeName& m : kModeNames)
    if (m.mode == mode) return m.name;
  return "?";
}

// --- the desktop stand-in ------------------------------------------------------------------------

namespace {
constexpr const char* kOverlayTemplate = "Screen_RewardedVideo";
const AdReward kStandInReward{"coins", 1};
}  // namespace

struct DesktopAds::Overlay {
  engine::Ref<engine::GameObject> root;
  engine::Ref<engine::Text> countdown;
  engine::Ref<engine::Text> closeLabel;
};

DesktopAds::DesktopAds(AdsMode mode, bool overlay) : mode_(mode), overlay_(overlay) {}

// The overlay's buttons call back into this object, so the overlay must not outlive it.
DesktopAds::~DesktopAds() { hideOverlay(); }

void DesktopAds::InitializeSdk() {
  // A repeated call during the countdown does not restart it.
  if (!initIn_) initIn_ = kInitSeconds;
}

// Just one unit is tracked. Asking for unit B while A is ready drops A and starts the countdown
// for B; asking for A again returns without a new loaded notification.
void DesktopAds::LoadRewardedAd(const std::string& unit) {
  if (ready_ && unit == unit_) return;  // one video per unit is kept ready
  unit_ = unit;
  ready_ = false;
  loadIn_ = kLoadSeconds;
}

bool DesktopAds::IsRewardedAdReady(const std::string& unit) { return ready_ && unit == unit_; }

void DesktopAds::ShowRewardedAd(const std::string& unit) {
  // A ready video is used up by any attempt, shown or failed, so another load must come before the
  // next show.
  if (!IsRewardedAdReady(unit) || mode_ == AdsMode::FailDisplay) {
    ready_ = false;
    queue([this, unit] { ads()->ReportDisplayFailed(unit, kDisplayError); });
    return;
  }
  ready_ = false;
  playing_ = true;
  rewarded_ = false;
  playedSeconds_ = 0.0f;
  secondsLeft_ = kVideoSeconds;
  showOverlay();
  queue([this, unit] { ads()->ReportDisplayed(unit); });
}

void DesktopAds::Close() {
  if (!playing_) return;
  // Cleared first, so a second Close does nothing and each video reports hidden once. Closing
  // before the end simply means that the reward is never reported.
  playing_ = false;
  hideOverlay();
  // The unit is copied because `unit_` may name another one by the time the notification runs.
  queue([this, unit = unit_] { ads()->ReportHidden(unit); });
}

void DesktopAds::Click() {
  if (playing_) queue([this, unit = unit_] { ads()->ReportClicked(unit); });
}

void DesktopAds::queue(std::function<void()> notification) { pending_.push_back(std::move(notification)); }

void DesktopAds::Tick(float seconds) {
  if (!ads()) return;
  // Notifications raised by the calls since the last frame go first, in the order they were raised.
  std::vector<std::function<void()>> due;
  // Swapping empties the queue before any callback runs. A subscriber that shows or closes a video
  // from here adds to the new queue, which waits for the next Tick, and the list being walked
  // never changes.
  due.swap(pending_);
  for (auto& n : due) n();

  if (initIn_ && (*initIn_ -= seconds) <= 0.0f) {
    initIn_.reset();
    if (!hasKey_) engine::Log::Error("ads: the SDK was initialised without a key");
    ads()->ReportInitialized();
  }
  if (loadIn_ && (*loadIn_ -= seconds) <= 0.0f) {
    // Reset before reporting, so a subscriber that answers a failure with another load keeps its
    // new countdown.
    loadIn_.reset();
    if (mode_ == AdsMode::NoFill) {
      ads()->ReportLoadFailed(unit_, kNoFillError);
    } else {
      // Set before the report so that a subscriber may show the video from within it.
      ready_ = true;
      ads()->ReportLoaded(unit_);
    }
  }
  if (!playing_) return;
  playedSeconds_ += seconds;
  secondsLeft_ = std::max(0.0f, kVideoSeconds - playedSeconds_);
  // In player mode the video stays open after its end and time goes on counting, so the flag keeps
  // the reward to one per video.
  if (!rewarded_ && secondsLeft_ <= 0.0f) {
    rewarded_ = true;
    ads()->ReportRewardReceived(unit_, kStandInReward);
  }
  refreshOverlay();
  // Watch closes once the reward is given, Skip after a fixed playing time; in player mode the
  // close button decides. Close queues its notification, so hidden arrives a Tick later than a
  // reward given here.
  bool closeNow = (mode_ == AdsMode::Watch && rewarded_) || (mode_ == AdsMode::Skip && playedSeconds_ >= kSkipAfterSeconds);
  if (closeNow) Close();
}

void DesktopAds::showOverlay() {
  if (!overlay_) return;
  // Removes an overlay left from an earlier video, so two are never held at once.
  hideOverlay();
  engine::GameObject* root = engine::TemplateLibrary::Get().Instantiate(kOverlayTemplate);
  if (!root) return;  // the template library has logged it; the video still plays, unseen
  // The video has to survive a scene change while it plays.
  engine::DontDestroyOnLoad(root);
  view_ = std::make_unique<Overlay>();
  view_->root = root;
  auto find = [root](const char* path) -> engine::GameObject* {
    engine::Transform* t = root->transform().Find(path);
    return t ? t->gameObject() : nullptr;
  };
  if (engine::GameObject* g = find("Countdown")) view_->countdown = g->GetComponent<engine::Text>();
  if (engine::GameObject* g = find("BtnClose/Label")) view_->closeLabel = g->GetComponent<engine::Text>();
  if (engine::GameObject* g = find("BtnClose"))
    if (auto* b = g->GetComponent<engine::Button>()) b->AddListener([this] { Close(); });
  if (engine::GameObject* g = find("Video"))
    if (auto* b = g->GetComponent<engine::Button>()) b->AddListener([this] { Click(); });
  root->SetActive(true);
  refreshOverlay();
}

void DesktopAds::refreshOverlay() {
  if (!view_) return;
  if (view_->countdown)
    view_->countdown->SetText(rewarded_ ? "Reward granted" : "Reward in " + std::to_string(static_cast<int>(std::ceil(secondsLeft_))));
  if (view_->closeLabel) view_->closeLabel->SetText(rewarded_ ? "Close" : "Skip");
}

void DesktopAds::hideOverlay() {
  if (!view_) return;
  // The destructor can run after the engine has gone, when there is no scene object left to
  // destroy; the view is released either way.
  if (engine::Engine::Exists())
    if (engine::GameObject* root = view_->root.get()) engine::Destroy(root);
  view_.reset();
}

}  // namespace platform
