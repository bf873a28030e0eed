#pragma once
// The headless game harness: a temporary data dir, a fixed seed and clock, scripted input, and frame
// stepping. Tests drive the game through it and read its outputs (store, sinks, trace).
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/App.h"

namespace test {

// A fresh folder under the system temp dir, removed when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct HarnessOptions {
  uint64_t seed = 1;
  std::string clock = "01/06/2026 10:00:00";
  std::string script;                  // JSON text of a script, empty for none
  std::filesystem::path dataDir;       // empty: a fresh temp dir
  bool trace = true;                   // record the trace (read it with traceLines)
  bool bot = false;                    // the built-in player plays
  std::string record;                  // a stored record planted under "gamedata" before start, or empty
  std::optional<engine::ivec2> size;   // the screen in pixels (default 1080x1920)
};

class Harness {
 public:
  explicit Harness(HarnessOptions options = {});
  ~Harness();

  void step(int frames = 1);
  // Steps until the condition holds or `seconds` of game time pass; true when it held.
  bool runUntil(const std::function<bool()>& condition, double seconds);
  // The normal quit path (the record is saved), then the store is flushed.
  void quit();

  app::App& app() { return *app_; }
  engine::Engine& engine() { return app_->engine(); }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  std::vector<nlohmann::json> traceLines() const;
  // The trace lines of one event kind ("level_end", "press", ...).
  std::vector<nlohmann::json> traceEvents(const std::string& kind) const;

 private:
  std::unique_ptr<TempDir> ownDir_;
  std::filesystem::path dataDir_;
  std::filesystem::path scriptFile_;
  std::unique_ptr<app::App> app_;
};

// Runs the game executable with arguments; returns the exit status, with stdout and stderr.
struct RunResult {
  int status;
  std::string out;
  std::string err;
};
RunResult RunGame(const std::vector<std::string>& args);

std::string ReadFile(const std::filesystem::path& file);

}  // namespace test
