// Start-up: from process start to the first frame, and to the first frame of the tap-to-start screen.
// Headless frames take no real time, so the loading screen's two-second count costs only the CPU of
// its frames.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FrameSamples.h"
#include "app/App.h"
#include "core/GameManager.h"
#include "engine/Engine.h"
#include "engine/time/Time.h"

namespace {

// The tap-to-start panel is up and the loading overlay no longer covers it.
bool TapToStartShown() {
  game::GameManager* gm = game::GameManager::instance.get();
  return gm && gm->panelTapToStart && gm->panelTapToStart->activeInHierarchy() && !bench::LoadingOverlayShown();
}

// The game time of the first frame that shows the tap-to-start screen of a fresh game, in this process.
double TapToStartTime(const std::filesystem::path& dir, std::string* error) {
  std::filesystem::remove_all(dir);
  app::Options o;
  o.headless = true;
  o.dataDir = dir;
  o.seed = 1;
  app::App game(o);
  if (!game.Init(error)) return -1;
  for (int frame = 0; frame < 60 * 10; ++frame) {
    game.Step();
    if (TapToStartShown()) return engine::Time::unscaledTime;
  }
  *error = "the tap-to-start screen did not show within ten seconds of game time";
  return -1;
}

// A cold start: the game executable on a fresh data dir, from process start through loading the
// content to its first frame, then its quit (saving the record) and exit, so the wall time is an upper
// bound. Headless (range 0) and in an offscreen window (range 1).
void BM_StartupToFirstFrame(benchmark::State& state) {
  const bool window = state.range(0) != 0;
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "br-bench-startup";
  const std::string cmd = std::string(window ? "SDL_VIDEODRIVER=offscreen " : "") + BR_GAME_EXE +
                          (window ? "" : " --headless") + " --seed 1 --seconds 0.0167 --data-dir '" + dir.string() +
                          "' >/dev/null 2>&1";
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(dir);
    state.ResumeTiming();
    int raw = std::system(cmd.c_str());
    if (!WIFEXITED(raw) || WEXITSTATUS(raw) != 0) {
      state.SkipWithError(("the game failed: " + cmd).c_str());
      break;
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartupToFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The game executable on a fresh data dir, run headless until the frame that first shows the
// tap-to-start screen, then its normal quit (saving the record): wall time, an upper bound.
void BM_ProcessStartToTapToStart(benchmark::State& state) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "br-bench-process-start";
  std::string error;
  double at = TapToStartTime(dir, &error);
  if (at < 0) {
    state.SkipWithError(error.c_str());
    return;
  }
  rusage before{}, after{};
  getrusage(RUSAGE_CHILDREN, &before);
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(dir);
    std::string cmd = std::string(BR_GAME_EXE) + " --headless --seed 1 --data-dir '" + dir.string() +
                      "' --seconds " + std::to_string(at) + " >/dev/null";
    state.ResumeTiming();
    int raw = std::system(cmd.c_str());
    if (!WIFEXITED(raw) || WEXITSTATUS(raw) != 0) {
      state.SkipWithError(("the game failed: " + cmd).c_str());
      break;
    }
  }
  getrusage(RUSAGE_CHILDREN, &after);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
  double cpu = seconds(after.ru_utime) - seconds(before.ru_utime) + seconds(after.ru_stime) - seconds(before.ru_stime);
  std::filesystem::remove_all(dir);
  state.counters["tap_screen_at_game_s"] = at;
  state.counters["child_cpu_ms"] = 1e3 * cpu / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ProcessStartToTapToStart)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
