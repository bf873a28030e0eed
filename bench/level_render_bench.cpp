// A rendered frame of the largest authored normal level at 720 x 1280 on the GPU path (Mesa's llvmpipe
// under SDL's offscreen driver on a machine without a GPU), the bot playing it. Each sample is a whole
// game frame finished on the GPU (glFinish); the median of the level's frames, from the start line to
// the level's end (deaths, revives and the building after a win included), is the figure.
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
#include "engine/core/Trace.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "level/MapDataLoader.h"
#include "runner/InputMove.h"

namespace {

size_t PieceCount(const game::MapData& m) {
  return m.coinGroup.size() + m.treeGroup.size() + m.trapGroup.size() + m.roadGroup.size() + m.endgameGroup.size() +
         m.other.size();
}

// The level index of the authored normal map with the most pieces (index k plays map k + 1).
int LargestLevelIndex() {
  const auto& maps = game::LevelLayouts::Shared().mapData;
  int best = 0;
  for (int k = 0; k + 1 < static_cast<int>(maps.size()); ++k)
    if (k % 4 != 3 && PieceCount(maps[k]) > PieceCount(maps[best])) best = k;
  return best;
}

void BM_RenderLargestLevel(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const int index = LargestLevelIndex();
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "br-bench-level-render";
  if (std::string why = bench::PlantRecord(dir, bench::RecordAtLevel(index)); !why.empty()) {
    state.SkipWithError(why.c_str());
    return;
  }
  app::Options o;
  o.dataDir = dir;
  o.seed = 11;
  o.bot = true;
  o.levels = 1;
  o.size = engine::ivec2(720, 1280);  // the window is made at this size, not resized after
  std::vector<double> samples;
  {
    app::App game(o);
    std::string error;
    if (!game.Init(&error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    std::string result;
    int endObserver = engine::Trace::AddObserver([&](const nlohmann::ordered_json& line) {
      if (line.value("event", "") == "level_end") result = line.value("result", "");
    });
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
      // Up to the start line untimed; then every frame of the run until the level ends.
      samples.clear();
      while (!game.engine().hasQuit() && !(game::InputMove::instance && !game::InputMove::instance->isStart)) game.Step();
      while (!game.engine().hasQuit() && result.empty()) {
        auto begin = Clock::now();
        game.Step();
        glFinish();
        samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
      }
    }
    engine::Trace::RemoveObserver(endObserver);
    state.counters["won"] = result == "win";
    engine::ivec2 pixels = engine::Window::Current()->drawableSize();
    state.counters["width"] = pixels.x;
    state.counters["height"] = pixels.y;
    state.counters["draw_calls"] = engine::RenderSystem::Get()->frameStats().drawCalls;
    state.counters["instances"] = engine::RenderSystem::Get()->frameStats().instances;
  }
  std::filesystem::remove_all(dir);
  if (samples.empty()) {
    state.SkipWithError("the level never ran");
    return;
  }
  std::sort(samples.begin(), samples.end());
  state.counters["level_index"] = index;
  state.counters["frames"] = static_cast<double>(samples.size());
  state.counters["median_ms"] = samples[samples.size() / 2];
  state.counters["p90_ms"] = samples[samples.size() * 9 / 10];
}
BENCHMARK(BM_RenderLargestLevel)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
