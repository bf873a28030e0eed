#pragma once
// The outside services the game reaches, one of each, set up by the app (desktop stand-ins writing to
// the data dir) or by a test (doubles). Game code reaches them only through their wrappers.
#include <filesystem>
#include <memory>

#include "platform/Analytics.h"
#include "platform/Attribution.h"

namespace platform {

struct Services {
  std::unique_ptr<AnalyticsSdk> analytics;
  std::unique_ptr<AttributionSdk> attribution;

  static Services& Get();
  // Desktop stand-ins whose sinks live in `dataDir`.
  static void InstallDesktop(const std::filesystem::path& dataDir);
  static void Reset();
};

}  // namespace platform
