/*
 * Turns the command line into an Options value, or into a one-line error text for the caller to
 * print. Values that need stricter reading are first taken as text, then checked after the parser
 * has run, together with the rules between options. The first problem found ends the parse, and
 * options are tested by whether they were given, not by their value.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace app {

// A variable set to an empty string counts as unset. With XDG_DATA_HOME empty and HOME at /home/u,
// the result is /home/u/.local/share followed by the game's name; with neither, it is a folder
// under the current one.
std::filesystem::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / kGameName;
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / kGameName;
  return std::filesystem::current_path() / kGameName;
}

// Splits at the first x, so "540x960" gives 540 and 960. "x960" and "540x" are refused here, and
// "1x2x3" fails because "2x3" is not all digits.
std::optional<engine::ivec2> ParseSize(const std::string& text) {
  size_t x = text.find('x');
  if (x == std::string::npos || x == 0 || x + 1 == text.size()) return std::nullopt;
  auto number = [](const std::string& part) -> std::optional<int> {
    // Five digits at most keep stoi from throwing on overflow, and the digits-only test rules out
    // signs and spaces. Empty parts, on which stoi would also throw, were refused above.
    if (part.size() > 5 || part.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    int n = std::stoi(part);
    return n >= 1 && n <= 16384 ? std::optional<int>(n) : std::nullopt;
  };
  auto w = number(text.substr(0, x)), h = number(text.substr(x + 1));
  if (!w || !h) return std::nullopt;
  return engine::ivec2(*w, *h);
}

std::variant<Options, std::string> ParseCommandLine(int argc, const char* const* argv) {
  Options o;
  CLI::App cli{"A blocky 3D runner. Steer with a drag; build with the wood you carry.", "game"};
  std::string dataDir, clock, script, trace, screenshot, seed, size;
  // The zeros stand when the option is not given; at keeps 0 for a screenshot without --at, which
  // means the first frame.
  double seconds = 0, at = 0;
  cli.add_flag("--headless", o.headless, "No window, GPU or audio device; frames of exactly 1/60 s");
  cli.add_option("--data-dir", dataDir, "Where the player's store and the sinks live");
  auto* seedOpt = cli.add_option("--seed", seed, "Seeds every random draw (0 to 18446744073709551615)");
  auto* clockOpt = cli.add_option("--clock", clock, "Local clock at start, \"dd/MM/yyyy HH:mm:ss\"");
  auto* secondsOpt = cli.add_option("--seconds", seconds, "Stop after S seconds of game time");
  auto* scriptOpt = cli.add_option("--script", script, "JSON list of timed input steps");
  auto* traceOpt = cli.add_option("--trace", trace, "Write one JSON line per platform-level happening");
  auto* screenshotOpt = cli.add_option("--screenshot", screenshot, "Write a PNG of the frame at game time --at (needs a GPU context)");
  auto* atOpt = cli.add_option("--at", at, "Game time in seconds of the --screenshot frame (default 0: the first frame)");
  auto* sizeOpt = cli.add_option("--size", size, "Window size WxH in points (headless: the screen in pixels; default 540x960, headless 1080x1920)");
  cli.add_flag("--demo", o.demo, "Show the renderer's demo scene instead of the game");
  cli.add_flag("--dump-store", o.dumpStore, "Print the data dir's key-value store as JSON and exit");
  cli.add_flag("--bot", o.bot, "The built-in player plays");
  auto* levelsOpt = cli.add_option("--levels", o.levels, "With --bot: stop after N finished levels (won or lost)")->check(CLI::PositiveNumber);
  std::string ads;
  auto* adsOpt = cli.add_option("--ads", ads, "The stand-in ad network: watch, skip, nofill or faildisplay (default with --headless or --bot: watch)");
  cli.add_flag("--check-content", o.checkContent, "Load and check all content, print every problem, exit non-zero if any");
  std::string content;
  auto* contentOpt = cli.add_option("--content", content, "Play or check the content folder DIR instead of the build's content/")
                        ->type_name("DIR");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // Help is a success: it comes back as Options with the text filled in, before the checks below
    // can turn it into an error.
    o.help = true;
    o.helpText = cli.help();
    return o;
  } catch (const CLI::ParseError& e) {
    std::string what = e.what();
    return "game: " + what + " (see game --help)";
  }
  if (*seedOpt) {
    // Read whole and exactly: a seed that does not fit is refused, not clamped to another seed.
    uint64_t value = 0;
    auto [end, failed] = std::from_chars(seed.data(), seed.data() + seed.size(), value);
    if (failed == std::errc::result_out_of_range)
      return "game: --seed: " + seed + " is out of range (0 to " + std::to_string(UINT64_MAX) + ")";
    // The end must be reached too: "12abc" reads as 12 but stops at the a. "-1" fails outright, as
    // from_chars takes no minus sign for an unsigned type.
    if (failed != std::errc() || end != seed.data() + seed.size() || seed.empty())
      return "game: --seed: \"" + seed + "\" is not a whole number 0 or more";
    o.seed = value;
  }
  // Finite, or a run meant to stop never does (NaN passes every comparison as false).
  if (*secondsOpt && !(std::isfinite(seconds) && seconds > 0))
    return fmt::format("game: --seconds: expected a number of seconds above 0, not {}", seconds);
  if (*atOpt && !(std::isfinite(at) && at >= 0))
    return fmt::format("game: --at: expected a number of seconds, 0 or more, not {}", at);
  if (*clockOpt) {
    std::string why;
    auto t = engine::DateTime::Parse(clock, &why);
    if (!t) return "game: --clock: " + why;
    o.clock = *t;
  }
  if (*secondsOpt) o.seconds = seconds;
  // Rejected rather than ignored, since the time has no use without a picture to take.
  if (*atOpt && !*screenshotOpt) return "game: --at needs --screenshot FILE";
  if (*screenshotOpt) {
    if (o.headless)
      return "game: --screenshot needs a GPU context; run without --headless (SDL_VIDEODRIVER=offscreen needs no display)";
    o.screenshot = screenshot;
    o.screenshotAt = at;
  }
  if (*sizeOpt) {
    auto parsed = ParseSize(size);
    if (!parsed) return "game: --size: \"" + size + "\" is not WIDTHxHEIGHT with both from 1 to 16384 (for example 540x960)";
    o.size = *parsed;
  }
  if (*levelsOpt && !o.bot) return std::string("game: --levels goes with --bot");
  if (*adsOpt) {
    // Player is turned down like an unknown word, so this option can select just the four modes
    // the message lists.
    auto mode = platform::ParseAdsMode(ads);
    if (!mode || *mode == platform::AdsMode::Player)
      return "game: --ads: \"" + ads + "\" is not one of watch, skip, nofill, faildisplay";
    o.ads = *mode;
  }
  if (*contentOpt) {
    std::error_code ec;
    // The error_code form does not throw: a path that is missing or cannot be examined gives false
    // and ends in the same message.
    if (!std::filesystem::is_directory(content, ec)) return "game: --content: " + content + " is not a folder";
    o.content = content;
  }
  if (*scriptOpt) o.script = script;
  if (*traceOpt) o.trace = trace;
  // An empty --data-dir value counts as not given and falls back to the default folder.
  o.dataDir = dataDir.empty() ? DefaultDataDir() : std::filesystem::path(dataDir);
  return o;
}

}  // namespace app
