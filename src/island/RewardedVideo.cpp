/*
 * Passes a video request to the installed service, or to MaxManager when none is installed; with
 * neither, it returns false and the reward callback is not run.
 */
#include "island/RewardedVideo.h"

namespace game {

namespace {
RewardedVideoService& replacement() {
  static RewardedVideoService installed;
  return installed;
}
}  // namespace

void SetRewardedVideoService(RewardedVideoService s) { replacement() = std::move(s); }

bool Show_Reward_Ads(std::function<void()> onReward, const std::string& placement) {
  if (replacement()) return replacement()(std::move(onReward), placement);
  MaxManager* ads = MaxManager::Ins.get();
  return ads && ads->Show_Reward_Ads(std::move(onReward), placement);
}

}  // namespace game
