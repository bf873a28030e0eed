#pragma once
// Stands in for the whole rewarded video while it lives: records each request's placement, starts a
// video only while `videoReady`, and keeps the reward for the test to grant (`pendingReward()`).
#include <functional>
#include <string>
#include <vector>

#include "services/RewardedVideo.h"

namespace test {

struct ScriptedVideos {
  std::vector<std::string> placements;
  std::function<void()> pendingReward;
  bool videoReady = true;

  ScriptedVideos() {
    game::SetRewardedVideoService([this](std::function<void()> onReward, const std::string& placement) {
      placements.push_back(placement);
      if (!videoReady) return false;
      pendingReward = std::move(onReward);
      return true;
    });
  }
  ~ScriptedVideos() { game::SetRewardedVideoService(nullptr); }
  ScriptedVideos(const ScriptedVideos&) = delete;
  ScriptedVideos& operator=(const ScriptedVideos&) = delete;
};

}  // namespace test
