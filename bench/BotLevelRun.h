#pragma once
// What the whole-game benchmarks share: process CPU time (the machine is shared, so wall time would
// count other people's work), a fresh data dir whose record starts the game at a level with the first
// building done, as the bot tests plant it, and the options of a headless bot run of one level.
#include <filesystem>
#include <optional>
#include <string>

#include "CpuClock.h"
#include "PlantedRecord.h"
#include "app/App.h"

namespace bench {

inline double CpuSeconds() { return ProcessCpuMs() * 1e-3; }

// `index` empty: a fresh game. Empty on success, else why the store could not be written.
inline std::string FreshDataDir(const std::filesystem::path& dir, std::optional<int> index) {
  if (index) return PlantRecord(dir, RecordAtLevel(*index));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return "";
}

inline app::Options HeadlessBotOptions(const std::filesystem::path& dir) {
  app::Options o;
  o.headless = true;
  o.dataDir = dir;
  o.seed = 11;
  o.bot = true;
  o.levels = 1;
  return o;
}

}  // namespace bench
