#pragma once
// The game's only door to the analytics service: every event name, parameter name and value form the
// game sends is fixed here.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/GameObject.h"

namespace game {

class FirebaseManager : public engine::Component {
 public:
  static inline engine::Ref<FirebaseManager> Instance;

  bool fireBaseReady = false;
  bool configChecked = false;
  bool firebaseIniting = false;

  void Awake() override;
  void Start() override;

  void Event_Ads_Reward_Offer(const std::string& _placement);
  void Event_Ads_Reward_Click(const std::string& _placement);
  void Event_Ads_Reward_Show(const std::string& _placement);
  void Event_Ads_Reward_Complete(const std::string& _placement);
  void Event_Ads_reward_Fail();
  void Event_Gold_Earn(const std::string& source, int64_t value);
  void Event_Gold_Spend(const std::string& source, int64_t value);
  void Event_Level_End(const std::string& _result, int64_t _duration, int64_t _level_number);
  void Event_Random_Map_End(const std::string& _result, int64_t _duration, const std::string& _level_type);
  void Event_Checkpoint(const std::string& _result, int _lv);
  void Retent_Type(int day);
  void Days_Played(int day);
  void Property_CheckpointPassed(int _maxlevel);

 private:
  // The dependency check's result, written by the SDK's worker thread.
  struct DependencyCheck {
    std::atomic<bool> done{false};
    std::atomic<bool> available{false};
  };
  engine::Routine IE_CheckDependencies();
};

class AppFlyerService : public engine::Component {
 public:
  void Start() override;
};

}  // namespace game
