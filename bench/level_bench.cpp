// Building the largest authored level from its layout with a warm pool (the frame budget is 16.7 ms).
#include <benchmark/benchmark.h>

#include <algorithm>

#include "core/GameComponents.h"
#include "core/GameContent.h"
#include "engine/Engine.h"
#include "engine/Modules.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/core/Log.h"
#include "engine/scene/Template.h"
#include "level/LoadMap.h"
#include "level/MapDataLoader.h"

// Loads the game content and level layouts, instantiates the three system templates, then times
// repeated genWithData calls on the layout with the most pieces. One build and one engine frame
// run before timing starts. The loop runs no frames, so the figure covers genWithData alone.
static void BM_GenWithDataWarmPool(benchmark::State& state) {
  engine::Engine engine;
  engine::RegisterEngineComponents();
  game::RegisterGameComponents();
  std::vector<std::string> errors;
  game::GameContent content;
  content.Load(game::GameContent::Dir(), errors);
  engine::AnimationLibrary::Get().LoadDirectory(game::GameContent::Dir() / "animations", errors);
  game::LevelLayouts layouts;
  game::LoadLevelLayouts(game::GameContent::Dir() / "levels", layouts, errors);
  for (const char* system : {"PoolingSystem", "PrefabRegister", "LoadMap"}) engine::TemplateLibrary::Get().Instantiate(system);
  game::LoadMap* loader = game::LoadMap::Ins.get();
  if (!loader || layouts.mapData.empty()) {
    state.SkipWithError("the level content did not load");
    return;
  }
  // The same sum picks the level and is reported as the pieces counter; entries in MapData's other
  // list are not in it.
  auto pieces = [](const game::MapData& m) {
    return m.coinGroup.size() + m.treeGroup.size() + m.trapGroup.size() + m.roadGroup.size() + m.endgameGroup.size();
  };
  // Dereferencing is valid because an empty mapData returned above; on a tie the first layout
  // wins.
  const game::MapData& largest = *std::max_element(layouts.mapData.begin(), layouts.mapData.end(),
                                                   [&](const auto& a, const auto& b) { return pieces(a) < pieces(b); });
  loader->genWithData(largest);  // warms the pool
  engine.RunFrame(1.0f / 60.0f);
  for (auto _ : state) {
    loader->genWithData(largest);
    benchmark::ClobberMemory();
  }
  state.counters["pieces"] = static_cast<double>(pieces(largest));
  // Inverting the rate gives seconds per build divided by 0.0167, so a 1.67 ms build reads 0.1 and
  // anything above 1 overruns the frame.
  state.counters["frame_budget_ratio"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 0.0167, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GenWithDataWarmPool)->Unit(benchmark::kMicrosecond);
