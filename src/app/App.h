#pragma once
// The application: sets up the engine from the options, opens the player's store, registers the
// scenes, runs the frame loop (headless: frames of exactly 1/60 s as fast as the CPU goes) and takes
// the normal quit path on --seconds, a scripted quit, SIGINT or SIGTERM.
#include <memory>

#include "app/CommandLine.h"
#include "engine/Engine.h"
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

  engine::Engine& engine() { return *engine_; }
  const Options& options() const { return options_; }
  static std::filesystem::path StorePath(const std::filesystem::path& dataDir) { return dataDir / "store.sqlite"; }

  static inline const char* firstScene = "Start";

 private:
  void finish();
  Options options_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::KeyValueStore> store_;
  bool finished_ = false;
};

// Prints the store of a data dir as one JSON object; the exit status.
int DumpStore(const std::filesystem::path& dataDir);

}  // namespace app
