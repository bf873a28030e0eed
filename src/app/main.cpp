/*
 * Turns the command line into one of several runs: help, a store dump, a content check or the game
 * itself. Bad flags and a failed Init both end with exit code 2 and a message on stderr.
 */
#include <cstdio>

#include "app/App.h"
#include "app/CheckContent.h"
#include "app/CommandLine.h"
#include "app/StartupTimes.h"
#include "core/GameContent.h"

int main(int argc, char** argv) {
  app::StartupTimesBegin();
  auto parsed = app::ParseCommandLine(argc, argv);
  if (auto* message = std::get_if<std::string>(&parsed)) {
    std::fprintf(stderr, "%s\n", message->c_str());
    return 2;
  }
  app::Options options = std::get<app::Options>(parsed);
  if (options.help) {
    std::printf("%s", options.helpText.c_str());
    return 0;
  }
  if (options.dumpStore) return app::DumpStore(options.dataDir);
  // Has to precede both the content check and the game, so that they read the chosen folder.
  if (options.content) game::GameContent::SetDir(*options.content);
  if (options.checkContent) return app::RunCheckContent();
  app::App game(std::move(options));
  std::string error;
  if (!game.Init(&error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  return game.Run();
}
