#pragma once
// The door to rewarded videos for the island screens. Whatever plays the videos installs itself here;
// with nothing installed no video can start, and the request says so by returning false.
#include <functional>
#include <string>

namespace game {

// Starts a video for `placement`; `onReward` runs once, after the video, only if the reward was earned.
// True when a video started.
using RewardedVideoService = std::function<bool(std::function<void()> onReward, const std::string& placement)>;

void SetRewardedVideoService(RewardedVideoService service);
bool Show_Reward_Ads(std::function<void()> onReward, const std::string& placement);

// The one message the player sees when no video could start.
inline constexpr const char* kVideoFailText = "Video loaded fail\nPlease try again!";

}  // namespace game
