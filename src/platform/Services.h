#pragma once
// The outside services the game reaches, one of each, set up by the app (desktop stand-ins writing to
// the data dir) or by a test (doubles). Game code reaches them only through their wrappers.
#include <filesystem>
#include <memory>

#include "platform/Ads.h"
#include "platform/Analytics.h"
#include "platform/Attribution.h"
#include "platform/Notifications.h"

namespace platform {

struct Services {
  std::unique_ptr<AnalyticsSdk> analytics;
  std::unique_ptr<AttributionSdk> attribution;
  std::unique_ptr<NotificationService> notifications;
  Ads ads;  // a front that stays; its network is what gets installed

  static Services& Get();
  // Desktop stand-ins whose sinks live in `dataDir`; the ad stand-in behaves as `adsMode` says and,
  // with `adsOverlay`, shows its videos over the window.
  static void InstallDesktop(const std::filesystem::path& dataDir, AdsMode adsMode = AdsMode::Watch,
                             bool adsOverlay = false);
  static void Reset();
};

}  // namespace platform
