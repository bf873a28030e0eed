#pragma once
// The game's door to rewarded videos. By default it is the ad wrapper (MaxManager); a test
// may put its own player of videos in instead.
#include <functional>
#include <string>

#include "services/MaxManager.h"

namespace game {

// Starts a video for `placement`; `onReward` runs once, after the video, only if the reward was earned.
// True when a video started.
using RewardedVideoService = std::function<bool(std::function<void()> onReward, const std::string& placement)>;

// Replaces the ad wrapper behind the door; nullptr puts the wrapper back.
void SetRewardedVideoService(RewardedVideoService service);
bool Show_Reward_Ads(std::function<void()> onReward, const std::string& placement);

}  // namespace game
