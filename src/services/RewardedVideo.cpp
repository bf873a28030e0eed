#include "services/RewardedVideo.h"

#include "core/UIManager.h"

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
  if (MaxManager* ads = MaxManager::Ins.get()) return ads->Show_Reward_Ads(std::move(onReward), placement);
  // No ad wrapper at all: to the player that is the same as no video ready.
  if (UIManager* ui = UIManager::Ins.get()) ui->ShowWarning(MaxManager::kVideoFailText);
  return false;
}

}  // namespace game
