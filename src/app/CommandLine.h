#pragma once
// The game's command line. Parsing never exits the process: it gives the options or one clear line.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/DateTime.h"
#include "engine/core/Math.h"
#include "platform/Ads.h"

namespace app {

struct Options {
  bool headless = false;
  std::filesystem::path dataDir;         // resolved: the flag or the user's data folder
  std::optional<std::filesystem::path> content;  // another content folder than the build's content/
  std::optional<uint64_t> seed;
  std::optional<engine::DateTime> clock;
  std::optional<double> seconds;
  std::optional<std::filesystem::path> script;
  std::optional<std::filesystem::path> trace;
  std::optional<std::filesystem::path> screenshot;  // a PNG of the frame at game time screenshotAt
  double screenshotAt = 0.0;
  std::optional<engine::ivec2> size;               // the window in points, or the headless screen in pixels
  bool demo = false;                                 // the renderer's show scene instead of the game
  bool dumpStore = false;
  bool checkContent = false;
  bool bot = false;
  // How the stand-in ad network behaves; unset: watched to the reward headless, the player's choice in the window.
  std::optional<platform::AdsMode> ads;
  int levels = 0;                        // with --bot: stop after this many finished levels (0: no limit)
  bool help = false;
  std::string helpText;
};

// Either the options, or the message to print (bad flags) when the variant holds a string.
std::variant<Options, std::string> ParseCommandLine(int argc, const char* const* argv);

// "WxH" (for example "540x960") as a size, nullopt when it is not one.
std::optional<engine::ivec2> ParseSize(const std::string& text);

// $XDG_DATA_HOME/<game> or ~/.local/share/<game>.
std::filesystem::path DefaultDataDir();

inline constexpr const char* kGameName = "blockrunner";

}  // namespace app
