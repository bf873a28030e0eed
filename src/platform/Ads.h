#pragma once
// The ad mediation SDK as the game needs it: its operations, the notifications it delivers on the main
// thread, and the networks behind it (the desktop stand-in here, a scriptable double in the tests).
// Every operation and notification passes through `Ads`, which traces it without the key or unit ids.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Engine.h"

namespace platform {

// Handlers of one notification; a subscription is removed by the id it was given.
template <class... Args>
class AdNotification {
 public:
  int Subscribe(int id, std::function<void(Args...)> handler) {
    handlers_.emplace_back(id, std::move(handler));
    return id;
  }
  void Unsubscribe(int id) { std::erase_if(handlers_, [id](const auto& h) { return h.first == id; }); }
  void Clear() { handlers_.clear(); }
  bool empty() const { return handlers_.empty(); }
  // A copy is called, so that a handler may subscribe or unsubscribe while it runs.
  void Notify(Args... args) const {
    auto handlers = handlers_;
    for (auto& h : handlers) h.second(args...);
  }

 private:
  std::vector<std::pair<int, std::function<void(Args...)>>> handlers_;
};

struct AdReward {
  std::string label;
  int amount = 0;
};

// Each carries the ad unit id it is about.
struct RewardedAdNotifications {
  AdNotification<const std::string&> loaded;
  AdNotification<const std::string&, int> loadFailed;     // error code
  AdNotification<const std::string&, int> displayFailed;  // error code
  AdNotification<const std::string&> displayed;
  AdNotification<const std::string&> clicked;
  AdNotification<const std::string&> hidden;              // the video screen was closed
  AdNotification<const std::string&, const AdReward&> rewardReceived;
};

class Ads;

// What actually serves the videos. It answers the operations and reports back through the `Ads` it
// is attached to, from the main thread.
class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  virtual void SetSdkKey(const std::string& key) = 0;
  virtual void InitializeSdk() = 0;
  virtual void LoadRewardedAd(const std::string& unit) = 0;
  virtual bool IsRewardedAdReady(const std::string& unit) = 0;
  virtual void ShowRewardedAd(const std::string& unit) = 0;
  // Once per frame with unscaled seconds: networks that play on a clock move on here.
  virtual void Tick(float seconds) {}

  void AttachTo(Ads* ads) { ads_ = ads; }

 protected:
  Ads* ads() const { return ads_; }

 private:
  Ads* ads_ = nullptr;
};

// The SDK's front: the game calls the operations and subscribes to the notifications here; the
// network behind it can be replaced (tests put their double in) without losing the subscriptions.
class Ads {
 public:
  // The operations.
  void SetSdkKey(const std::string& key);
  void InitializeSdk();
  void LoadRewardedAd(const std::string& unit);
  bool IsRewardedAdReady(const std::string& unit);
  void ShowRewardedAd(const std::string& unit);

  // The notifications.
  AdNotification<> sdkInitialized;
  RewardedAdNotifications rewarded;
  int NewSubscriptionId() { return ++lastSubscription_; }
  void Unsubscribe(int id);

  // What the network reports; each is traced, then handed to the subscribers.
  void ReportInitialized();
  void ReportLoaded(const std::string& unit);
  void ReportLoadFailed(const std::string& unit, int error);
  void ReportDisplayFailed(const std::string& unit, int error);
  void ReportDisplayed(const std::string& unit);
  void ReportClicked(const std::string& unit);
  void ReportHidden(const std::string& unit);
  void ReportRewardReceived(const std::string& unit, const AdReward& reward);

  // Puts `network` behind the front (nullptr: none, every video is unavailable).
  void Use(std::unique_ptr<AdNetwork> network);
  AdNetwork* network() const { return network_.get(); }
  // A video is on screen: displayed and not yet hidden.
  bool videoOnScreen() const { return videoOnScreen_; }
  void Tick(float seconds);
  // Drops the network and every subscription; ids are never reused.
  void Reset();

 private:
  std::unique_ptr<AdNetwork> network_;
  int lastSubscription_ = 0;
  bool videoOnScreen_ = false;
};

// How the desktop stand-in behaves (`--ads`).
enum class AdsMode {
  Player,       // in the window: the player watches the countdown and closes the video
  Watch,        // a video is watched to the reward, then closed
  Skip,         // a video is closed before the reward
  NoFill,       // no video ever loads
  FailDisplay,  // videos load but fail when shown
};

std::optional<AdsMode> ParseAdsMode(std::string_view text);
const char* AdsModeName(AdsMode mode);

// The desktop stand-in: initialises after a short delay, has a video ready about a second after each
// load, and plays it for kVideoSeconds; the reward is granted when the countdown reaches 0.
class DesktopAds : public AdNetwork {
 public:
  static constexpr float kInitSeconds = 0.3f;
  static constexpr float kLoadSeconds = 1.0f;
  static constexpr float kVideoSeconds = 5.0f;
  static constexpr float kSkipAfterSeconds = 2.0f;
  static constexpr int kNoFillError = 204;
  static constexpr int kDisplayError = -23;

  // With `overlay`, a playing video shows as a full-screen overlay with its countdown and a close control.
  DesktopAds(AdsMode mode, bool overlay);
  ~DesktopAds() override;

  void SetSdkKey(const std::string& key) override { hasKey_ = !key.empty(); }
  void InitializeSdk() override;
  void LoadRewardedAd(const std::string& unit) override;
  bool IsRewardedAdReady(const std::string& unit) override;
  void ShowRewardedAd(const std::string& unit) override;
  void Tick(float seconds) override;

  // The video on screen, if any.
  bool playing() const { return playing_; }
  float secondsLeft() const { return secondsLeft_; }
  bool rewarded() const { return rewarded_; }
  // The close control: closing before the reward gives nothing.
  void Close();
  // A tap on the video itself.
  void Click();

 private:
  // Notifications wait for the next frame, so that none arrives inside the call that caused it.
  void queue(std::function<void()> notification);
  void showOverlay();
  void refreshOverlay();
  void hideOverlay();

  AdsMode mode_;
  bool overlay_;
  bool hasKey_ = false;
  std::optional<float> initIn_;
  std::string unit_;               // the unit being loaded, loaded or shown
  std::optional<float> loadIn_;
  bool ready_ = false;
  bool playing_ = false;
  bool rewarded_ = false;
  float playedSeconds_ = 0.0f;
  float secondsLeft_ = 0.0f;
  std::vector<std::function<void()>> pending_;
  struct Overlay;
  std::unique_ptr<Overlay> view_;
};

// Drives the networks' clocks from the engine's frame, so that every notification arrives on the main
// thread between the frame's own steps.
class AdsFrame : public engine::EngineSystem {
 public:
  explicit AdsFrame(Ads& ads) : ads_(ads) {}
  void Animate(float) override;

 private:
  Ads& ads_;
};

}  // namespace platform
