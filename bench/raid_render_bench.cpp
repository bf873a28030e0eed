// A raid in the offscreen renderer at 540 x 960 (Mesa's llvmpipe under SDL's offscreen driver): the bot
// opens the home island, watches the raid's video, taps the three bubbles and takes the further
// throws. Each sample is one whole game frame finished on the GPU (glFinish), from the frame the rival
// island appears to the one that shows the continue control; the worst of them against the 16.7 ms
// frame budget is the figure (with the home island's median frame beside it, from the same run).
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

#include "PlantedRecord.h"
#include "app/App.h"
#include "core/DataManager.h"
#include "engine/render/Window.h"
#include "island/EnemyIsland.h"
#include "island/UI_Build.h"

namespace {

constexpr double kFrameBudgetMs = 1000.0 / 60.0;

void BM_RaidFrames(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "br-bench-raid-render";
  nlohmann::json record = bench::RecordAtLevel(0);
  record["isFirstIsland"] = false;
  if (std::string why = bench::PlantRecord(dir, record); !why.empty()) {
    state.SkipWithError(why.c_str());
    return;
  }
  app::Options o;
  o.dataDir = dir;
  o.seed = 5;
  o.bot = true;
  o.ads = platform::AdsMode::Watch;
  std::vector<double> samples, home;
  {
    app::App game(o);
    std::string error;
    if (!game.Init(&error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    engine::Window::Current()->Request(engine::ivec2(540, 960));
    using Clock = std::chrono::steady_clock;
    auto rival = [] {
      game::UI_Build* screen = game::UI_Build::Instance.get();
      return screen && screen->enemyIsland ? screen->enemyIsland->GetComponent<game::EnemyIsland>() : nullptr;
    };
    for (auto _ : state) {
      samples.clear();
      // Up to the home island and through the video untimed, by the frames' own clock.
      for (int i = 0; i < 600 && !game.engine().hasQuit() && !game::UI_Build::Instance; ++i) game.Step();
      for (int i = 0; i < 120; ++i) game.Step();
      if (!game::UI_Build::Instance) break;
      game::UI_Build::Instance->Button_Build_Show();
      // The home island's own frames, for a figure from the same run on the same machine load.
      home.clear();
      for (int i = 0; i < 30; ++i) {
        auto begin = Clock::now();
        game.Step();
        glFinish();
        home.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
      }
      for (int i = 0; i < 1800 && !(rival() && rival()->gameObject()->activeInHierarchy()); ++i) game.Step();
      for (int i = 0; i < 3600 && rival() && rival()->gameObject()->activeInHierarchy() &&
                      !(rival()->AttackContinue && rival()->AttackContinue->activeInHierarchy());
           ++i) {
        auto begin = Clock::now();
        game.Step();
        glFinish();
        samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
      }
    }
    engine::ivec2 pixels = engine::Window::Current()->drawableSize();
    state.counters["width"] = pixels.x;
    state.counters["height"] = pixels.y;
    state.counters["gold"] = game::DataManager::Instance ? game::DataManager::Instance->playerData.gold : -1;
  }
  std::filesystem::remove_all(dir);
  if (samples.empty()) {
    state.SkipWithError("the raid never showed");
    return;
  }
  std::vector<double> sorted = samples;
  std::sort(sorted.begin(), sorted.end());
  state.counters["frames"] = static_cast<double>(samples.size());
  std::sort(home.begin(), home.end());
  if (!home.empty()) state.counters["home_median_ms"] = home[home.size() / 2];
  state.counters["median_ms"] = sorted[sorted.size() / 2];
  state.counters["worst_ms"] = sorted.back();
  state.counters["worst_over_budget"] = sorted.back() / kFrameBudgetMs;
  state.counters["frames_over_budget"] = static_cast<double>(std::count_if(sorted.begin(), sorted.end(), [](double ms) { return ms > kFrameBudgetMs; }));
}
BENCHMARK(BM_RaidFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
