#include "island/RewardedVideo.h"

namespace game {

namespace {
RewardedVideoService& service() {
  static RewardedVideoService installed;
  return installed;
}
}  // namespace

void SetRewardedVideoService(RewardedVideoService s) { service() = std::move(s); }

bool Show_Reward_Ads(std::function<void()> onReward, const std::string& placement) {
  if (!service()) return false;
  return service()(std::move(onReward), placement);
}

}  // namespace game
