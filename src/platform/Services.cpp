/*
 * Holds the one set of services, created on the first Get(), and fills or empties it. Installing
 * replaces the three owned services outright but only swaps the network behind the ads front, so
 * ad subscriptions survive an install; Reset() drops those too.
 */
#include "platform/Services.h"

namespace platform {

Services& Services::Get() {
  static Services s;
  return s;
}

void Services::InstallDesktop(const std::filesystem::path& dataDir, AdsMode adsMode, bool adsOverlay) {
  Services& s = Get();
  s.analytics = std::make_unique<FileAnalytics>(dataDir / "analytics.jsonl");
  s.attribution = std::make_unique<FileAttribution>(dataDir / "attribution.jsonl");
  s.notifications = std::make_unique<FileNotifications>(dataDir / "notifications.json");
  s.ads.Use(std::make_unique<DesktopAds>(adsMode, adsOverlay));
}

void Services::Reset() {
  Services& s = Get();
  s.analytics.reset();
  s.attribution.reset();
  s.notifications.reset();
  s.ads.Reset();
}

}  // namespace platform
