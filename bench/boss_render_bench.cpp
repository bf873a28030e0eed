// A boss fight rendered at 540 x 960 on the GPU path (Mesa under SDL's offscreen driver here), the bot
// playing it: every frame from the giant's leap-in to the runner running on after its fall, each
// timed to the end of its GPU work (glFinish). The target is every frame inside the 16.7 ms budget:
// the figures are the slowest frame, the 99th percentile and the frames over budget, in wall time and
// in the game thread's own processor time (which a busy machine does not stretch; the rasterizer's
// threads are in the wall time only). Argument: the boss map (0 the stone giant, 1 the magma giant).
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/App.h"
#include "boss/BossStoneMan.h"
#include "core/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/render/Window.h"
#include "CpuClock.h"
#include "engine/store/KeyValueStore.h"
#include "level/LoadMap.h"
#include "runner/InputMove.h"

namespace {

constexpr double kFrameBudgetMs = 1000.0 / 60.0;

using bench::ThreadCpuMs;

// The slowest frame, the 99th percentile and the frames over budget of one list of frame times.
void Report(benchmark::State& state, const char* prefix, std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  const std::string p = prefix;
  state.counters[p + "median_ms"] = samples[samples.size() / 2];
  state.counters[p + "p99_ms"] = samples[samples.size() * 99 / 100];
  state.counters[p + "max_ms"] = samples.back();
  state.counters[p + "over_budget"] =
      static_cast<double>(samples.end() - std::upper_bound(samples.begin(), samples.end(), kFrameBudgetMs));
}

game::BossStoneMan* Giant() {
  engine::Transform* traps = game::LoadMap::Ins ? game::LoadMap::Ins->pTrap.get() : nullptr;
  for (int i = 0; traps && i < traps->childCount(); ++i)
    if (auto* giant = traps->GetChild(i)->gameObject()->GetComponent<game::BossStoneMan>()) return giant;
  return nullptr;
}

void BM_RenderBossFight(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const int map = static_cast<int>(state.range(0));
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "br-bench-boss-render";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    std::string why;
    auto store = engine::KeyValueStore::Open(app::App::StorePath(dir), &why);
    if (!store) return state.SkipWithError(why.c_str());
    // Level index 31: the first boss level.
    store->SetString("gamedata", nlohmann::json{{"level", 31}, {"buildComplete", {{{"id", 1}, {"ratio", 0}, {"block", 0}}}}}.dump());
    store->Flush();
  }
  app::Options o;
  o.dataDir = dir;
  o.seed = 11;
  o.bot = true;
  o.levels = 1;
  std::vector<double> samples, cpuSamples;
  bool fought = false;
  {
    app::App game(o);
    std::string error;
    if (!game.Init(&error)) return state.SkipWithError(error.c_str());
    engine::Window::Current()->Request(engine::ivec2(540, 960));
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
      samples.clear();
      cpuSamples.clear();
      while (!game.engine().hasQuit() && !(game::GameManager::instance && game::LoadMap::Ins)) game.Step();
      game.Step();  // the level flow's own first level is built
      // The boss level again on the chosen map, as a restart of it builds it.
      game::GameManager::instance->_oldMap = map;
      game::GameManager::instance->Show_Game_Start(true, false, 0, "");
      game::BossStoneMan* giant = Giant();
      if (!giant) return state.SkipWithError("no giant on the boss map");
      // Untimed up to the arena; then every frame until the fallen giant lets the runner go.
      while (!game.engine().hasQuit() && !giant->trans->gameObject()->activeSelf()) game.Step();
      while (!game.engine().hasQuit() && giant->trans->gameObject()->activeSelf() &&
             !(giant->anim->IsPlaying("Die") && !game::InputMove::instance->isEndGame)) {
        auto begin = Clock::now();
        double cpuBegin = ThreadCpuMs();
        game.Step();
        glFinish();
        samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
        cpuSamples.push_back(ThreadCpuMs() - cpuBegin);
      }
      fought = giant->anim->IsPlaying("Die");
    }
  }
  std::filesystem::remove_all(dir);
  if (samples.empty()) return state.SkipWithError("the fight never ran");
  state.counters["defeated"] = fought;
  state.counters["frames"] = static_cast<double>(samples.size());
  Report(state, "", samples);
  Report(state, "cpu_", cpuSamples);
}
BENCHMARK(BM_RenderBossFight)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
