// Frame pacing of play as a player sees it: the bot plays ten levels in an offscreen window (Mesa's
// llvmpipe under SDL's offscreen driver), frames of 1/60 s of game time. Each sample is one frame's
// work finished on the GPU (glFinish); the loading screen's frames are left out. The figures: p50,
// p99 and worst frame, and the frames over 16.7 ms, at 540 x 960 and 720 x 1280.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FrameSamples.h"
#include "app/App.h"
#include "engine/render/Window.h"
#include "engine/time/Time.h"

namespace {

void BM_OffscreenBotRunTenLevels(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const engine::ivec2 size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "br-bench-bot-run";
  std::vector<double> samples;
  for (auto _ : state) {
    std::filesystem::remove_all(dir);
    app::Options o;
    o.dataDir = dir;
    o.seed = 1;
    o.bot = true;
    o.levels = 10;
    o.size = size;
    app::App game(o);
    std::string error;
    if (!game.Init(&error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    using Clock = std::chrono::steady_clock;
    const char* frameLog = std::getenv("BR_FRAME_LOG");
    const double logOver = frameLog && *frameLog ? std::atof(frameLog) : -1.0;
    while (!game.engine().hasQuit()) {
      bool loading = bench::LoadingOverlayShown();
      auto begin = Clock::now();
      game.Step();
      auto stepped = Clock::now();
      glFinish();
      double ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
      // The game's frame log sees the step; what the GPU still had to do after it shows here.
      if (logOver >= 0.0 && ms > logOver)
        std::fprintf(stderr, "bench frame %lld at %.2f s: %.1f ms, of which %.1f finishing on the GPU; %s\n",
                     static_cast<long long>(engine::Time::frameCount), engine::Time::unscaledTime, ms,
                     std::chrono::duration<double, std::milli>(Clock::now() - stepped).count(),
                     app::FrameLog::LastFrameRendering().c_str());
      if (!loading && !game.engine().hasQuit() && !bench::LoadingOverlayShown()) samples.push_back(ms);
    }
    engine::ivec2 pixels = engine::Window::Current()->drawableSize();
    state.counters["width"] = pixels.x;
    state.counters["height"] = pixels.y;
  }
  std::filesystem::remove_all(dir);
  if (samples.empty()) return state.SkipWithError("no frame of play");
  bench::ReportFrames(state, samples);
}
BENCHMARK(BM_OffscreenBotRunTenLevels)->Args({540, 960})->Args({720, 1280})->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace
