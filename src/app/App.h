#pragma once
// The application: sets up the engine from the options, opens the player's store and the window,
// registers the scenes, runs the frame loop (headless: frames of exactly 1/60 s as fast as the CPU
// goes; windowed: frames of real time) and takes the normal quit path on --seconds, a scripted quit,
// closing the window, SIGINT or SIGTERM.
#include <memory>

#include "app/CommandLine.h"
#include "app/FrameLog.h"
#include "engine/Engine.h"
#include "engine/input/Script.h"
#include "engine/render/Window.h"
#include "engine/store/KeyValueStore.h"

namespace app {

class App {
 public:
  explicit App(Options options);
  ~App();

  // Prepares everything; false (with one line in *error) when the data dir or a file is unusable.
  bool Init(std::string* error);
  // Runs until quit; returns the exit status.
  int Run();
  // One headless frame (the harness steps the game this way).
  void Step();
  // One frame of `seconds` of real time (the window's loop).
  void Step(float seconds);

  engine::Engine& engine() { return *engine_; }
  const Options& options() const { return options_; }
  static std::filesystem::path StorePath(const std::filesystem::path& dataDir) { return dataDir / "store.sqlite"; }

  static inline const char* firstScene = "Start";

 private:
  // The way out: quits the engine and saves the store; false (with one line) when it cannot be saved.
  bool finish(std::string* error);
  // The data dir, the store, the trace, the script and the window; false (with one line) when one is unusable.
  bool openOutside(std::optional<std::vector<engine::ScriptStep>>& steps, std::string* error);
  bool openWindow(std::string* error);
  bool prepareWindow(std::string* error);
  void takeScreenshotNow();
  // The data owner's loading screen is up (a scene is loading).
  static bool loadingShown();
  Options options_;
  std::unique_ptr<engine::Window> window_;  // outlives the engine: its GL context holds the GPU copies
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::KeyValueStore> store_;
  bool finished_ = false;
  bool screenshotTaken_ = false;
  bool firstFrameRun_ = false;
  int keyScreenshots_ = 0;
  std::optional<FrameLog> frameLog_ = FrameLog::FromEnvironment();
};

// Prints the store of a data dir as one JSON object; the exit status.
int DumpStore(const std::filesystem::path& dataDir);

}  // namespace app
