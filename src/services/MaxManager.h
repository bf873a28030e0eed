#pragma once
// The one wrapper between the game and the ad mediation SDK: starts it, keeps one rewarded video
// loaded, shows it on request and calls the requester back once the reward is earned.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/time/Routine.h"

namespace platform {
struct AdReward;
}

namespace game {

class MaxManager : public engine::Component {
 public:
  static inline engine::Ref<MaxManager> Ins;

  // Per-product settings (content/settings.json): never logged or traced.
  std::string MaxSdkKey;
  std::string RewardedAdUnitId;
  std::string RewardedAdUnitId_IOS;
  bool isIOS = false;

  std::function<void()> ActionRewardAdsComplete;
  bool recieveReward = false;

  static constexpr float kReloadAfterFailSeconds = 5.0f;
  static constexpr const char* kVideoFailText = "Video loaded fail\nPlease try again!";

  void Awake() override;
  void OnDestroy() override;

  void OnStart();
  // True when a video started; `_action` runs once, after the video closes, only if the reward was granted.
  bool Show_Reward_Ads(std::function<void()> _action, const std::string& _placement);

 private:
  bool ShowRewarded(const std::string& _placement);
  const std::string& RewardedUnit() const;
  void LoadRewardedAd();

  void OnSdkInitialized();
  void OnRewardedAdLoaded(const std::string& unit);
  void OnRewardedAdLoadFailed(const std::string& unit, int error);
  void OnRewardedAdDisplayFailed(const std::string& unit, int error);
  void OnRewardedAdDisplayed(const std::string& unit);
  void OnRewardedAdClicked(const std::string& unit);
  void OnRewardedAdHidden(const std::string& unit);
  void OnRewardedAdReceivedReward(const std::string& unit, const platform::AdReward& reward);
  engine::Routine IE_LoadAfterFailure();

  std::vector<int> subscriptions_;
};

}  // namespace game
