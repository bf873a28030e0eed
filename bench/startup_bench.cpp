// Start-up: from process start to the first frame, and to the first frame of the tap-to-start screen.
// Headless frames take no real time, so the loading screen's two-second count costs only the CPU of
// its frames.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FrameSamples.h"
#include "app/App.h"
#include "app/StartupTimes.h"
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

// What a run of the game executable up to its first frame took.
struct FirstFrame {
  double wallMs = -1;    // from just before the process is spawned to the first frame's line
  double inGameMs = -1;  // from main() to the first frame, as the game itself logs it
  std::string error;
};

// Runs the game with its start-up timing log on and stops the clock at the line of its first frame;
// the quit and the exit that follow are waited for but not timed.
FirstFrame RunToFirstFrame(const std::vector<std::string>& args, bool offscreen) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.emplace_back("BR_STARTUP_TIMES=1");
  if (offscreen) env.emplace_back("SDL_VIDEODRIVER=offscreen");
  std::vector<char*> envp, argv;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> all = {BR_GAME_EXE};
  all.insert(all.end(), args.begin(), args.end());
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);

  FirstFrame result;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) {
    result.error = "no pipe";
    return result;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  const auto begin = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  if (spawned != 0) {
    close(pipeFds[0]);
    result.error = std::string("cannot start ") + BR_GAME_EXE;
    return result;
  }
  FILE* log = fdopen(pipeFds[0], "r");
  const std::string marker = std::string(" ms ") + app::kFirstFrameMilestone + "\n";
  char line[512];
  while (std::fgets(line, sizeof line, log)) {
    std::string text = line;
    if (text.rfind("startup: ", 0) != 0 || text.size() < marker.size() ||
        text.compare(text.size() - marker.size(), marker.size(), marker) != 0)
      continue;
    result.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    result.inGameMs = std::strtod(text.c_str() + 9, nullptr);
    break;
  }
  while (std::fgets(line, sizeof line, log)) {}  // the rest, so the game never blocks on a full pipe
  std::fclose(log);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) result.error = "the game failed";
  else if (result.wallMs < 0) result.error = "the game logged no first frame";
  return result;
}

double LoadAverage() {
  double load[1] = {0};
  return getloadavg(load, 1) == 1 ? load[0] : -1;
}

// A cold start: the game executable on a fresh data dir, from process start through loading and
// checking the content to the end of its first frame (after the window's present), headless (range 0)
// and in an offscreen window (range 1). The machine's load is reported beside it: on a shared machine
// the figure carries it.
void BM_StartupToFirstFrame(benchmark::State& state) {
  const bool window = state.range(0) != 0;
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "br-bench-startup";
  std::vector<std::string> args = {"--seed", "1", "--seconds", "0.0167", "--data-dir", dir.string()};
  if (!window) args.push_back("--headless");
  double inGame = 0;
  const double loadBefore = LoadAverage();
  for (auto _ : state) {
    std::filesystem::remove_all(dir);
    FirstFrame run = RunToFirstFrame(args, window);
    if (!run.error.empty()) {
      state.SkipWithError((run.error + ": " + BR_GAME_EXE).c_str());
      break;
    }
    state.SetIterationTime(run.wallMs * 1e-3);
    inGame += run.inGameMs;
  }
  std::filesystem::remove_all(dir);
  state.counters["main_to_frame_ms"] = benchmark::Counter(inGame, benchmark::Counter::kAvgIterations);
  state.counters["load"] = (loadBefore + LoadAverage()) / 2;
}
BENCHMARK(BM_StartupToFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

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
