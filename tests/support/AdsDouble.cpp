/*
 * Calls from the game are logged and calls from the test are passed on as the network's reports,
 * with `ready` and `showing` changed before a report so that its listeners find the new state.
 */
#include "support/AdsDouble.h"

#include "engine/time/Time.h"
#include "platform/Services.h"

namespace test {

AdsDouble& AdsDouble::Install() {
  auto network = std::make_unique<AdsDouble>();
  // The reference is taken before the move: the services then own the double, and it must not be
  // used after they replace it.
  AdsDouble& ads = *network;
  platform::Services::Get().ads.Use(std::move(network));
  return ads;
}

void AdsDouble::FinishInit() { ads()->ReportInitialized(); }

void AdsDouble::Loaded() {
  ready = true;
  ads()->ReportLoaded(lastUnit());
}

void AdsDouble::FailLoad(int error) {
  ready = false;
  ads()->ReportLoadFailed(lastUnit(), error);
}

void AdsDouble::FailDisplay(int error) {
  showing = false;
  ads()->ReportDisplayFailed(lastUnit(), error);
}

void AdsDouble::Reward() { ads()->ReportRewardReceived(lastUnit(), platform::AdReward{"coins", 1}); }

void AdsDouble::Close() {
  showing = false;
  ads()->ReportHidden(lastUnit());
}

void AdsDouble::LoadRewardedAd(const std::string& unit) {
  loads.push_back(unit);
  loadTimes.push_back(engine::Time::time);
}

bool AdsDouble::IsRewardedAdReady(const std::string& unit) {
  readyAsks.push_back(unit);
  return ready && unit == lastUnit();
}

void AdsDouble::ShowRewardedAd(const std::string& unit) {
  shows.push_back(unit);
  ready = false;
  showing = true;
  ads()->ReportDisplayed(unit);
}

}  // namespace test
