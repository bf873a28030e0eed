#pragma once
// A scriptable ad network for tests: it records what the game asks and reports only what the test
// tells it to (initialised, loaded or not, fails to display, rewards, closes).
#include <string>
#include <vector>

#include "platform/Ads.h"

namespace test {

class AdsDouble : public platform::AdNetwork {
 public:
  // Puts a fresh double behind the services' ad front (which keeps its subscriptions) and returns it.
  static AdsDouble& Install();

  // What the game asked for.
  int initializeCalls = 0;
  bool keySet = false;
  std::vector<std::string> loads;     // unit of each load, in order
  std::vector<double> loadTimes;      // game time of each load
  std::vector<std::string> readyAsks; // unit of each readiness question
  std::vector<std::string> shows;     // unit of each show

  // On demand. Load outcomes are for the unit of the last load.
  void FinishInit();
  void Loaded();
  void FailLoad(int error = 204);
  void FailDisplay(int error = -23);
  void Reward();
  void Close();

  bool ready = false;
  bool showing = false;

  void SetSdkKey(const std::string& key) override { keySet = !key.empty(); }
  void InitializeSdk() override { ++initializeCalls; }
  void LoadRewardedAd(const std::string& unit) override;
  bool IsRewardedAdReady(const std::string& unit) override;
  void ShowRewardedAd(const std::string& unit) override;

 private:
  std::string lastUnit() const { return loads.empty() ? std::string() : loads.back(); }
};

}  // namespace test
