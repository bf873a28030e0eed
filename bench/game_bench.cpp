// Game costs: loading and saving the record, and whole levels played by the bot headless.
#include <benchmark/benchmark.h>

#include <time.h>

#include <filesystem>
#include <optional>
#include <nlohmann/json.hpp>

#include "BotLevelRun.h"
#include "app/App.h"
#include "core/DataManager.h"
#include "core/GameContent.h"
#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/core/Trace.h"
#include "engine/store/Store.h"
#include "level/MapDataLoader.h"
#include "runner/InputMove.h"

namespace {

using bench::CpuSeconds;

// Game_Load and Game_Save of a record with 60 structures placed on the island.
void BM_RecordLoadAndSave(benchmark::State& state) {
  engine::Engine engine;
  engine::Store::SetCurrent(nullptr);
  engine::Clock::StartAt(*engine::DateTime::Parse("01/06/2026 10:00:00"));
  auto* dm = engine::GameObject::Create("DataManager")->AddComponent<game::DataManager>();
  dm->Game_Load();
  for (int g = 0; g < 12; ++g) {
    game::IslandGroup group;
    for (int i = 0; i < 5; ++i) group.group.push_back(game::Island{i % 4, 1 + (g * 5 + i) % 67});
    dm->playerData.island.push_back(group);
  }
  dm->Game_Save();
  for (auto _ : state) {
    dm->Game_Load();
    dm->Game_Save();
  }
  state.counters["structures"] = dm->Island_Count();
}
BENCHMARK(BM_RecordLoadAndSave)->Unit(benchmark::kMicrosecond);

// What one bot run of a level cost: the game time and CPU time of the run itself (tap to level end),
// and of the whole process life from the loading screen to the quit after the end screens.
struct LevelRun {
  double runGame = 0, runCpu = 0, allGame = 0, allCpu = 0;
  bool won = false;
  std::string error;
};

// `index` empty: a fresh game.
LevelRun PlayLevel(std::optional<int> index, const std::filesystem::path& dir) {
  LevelRun out;
  out.error = bench::FreshDataDir(dir, index);
  if (!out.error.empty()) return out;
  app::App game(bench::HeadlessBotOptions(dir));
  if (!game.Init(&out.error)) return out;
  bool ended = false;
  int endObserver = engine::Trace::AddObserver([&](const nlohmann::ordered_json& line) {
    if (line.value("event", "") != "level_end") return;
    ended = true;
    out.won = line.value("result", "") == "win";
  });
  const double begin = CpuSeconds();
  double runBegin = 0;
  int frames = 0, runFrames = 0;
  bool running = false;
  while (!game.engine().hasQuit() && frames < 60 * 300) {
    game.Step();
    ++frames;
    if (!running && !ended && game::InputMove::instance && !game::InputMove::instance->isStart) {
      running = true;
      runBegin = CpuSeconds();
    }
    if (running && !ended) ++runFrames;
    if (running && ended && out.runCpu == 0) out.runCpu = CpuSeconds() - runBegin;
  }
  out.allCpu = CpuSeconds() - begin;
  out.allGame = frames / 60.0;
  out.runGame = runFrames / 60.0;
  engine::Trace::RemoveObserver(endObserver);
  if (!ended) out.error = "level index " + std::to_string(index.value_or(0)) + " did not end";
  return out;
}

// Every authored normal map (index k plays map k + 1; bonus indices 3, 7, 11, ... play other maps and
// the last map is never played), tap to win: game seconds per CPU second over all of them.
void BM_BotAuthoredLevelsHeadless(benchmark::State& state) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "br-bench-levels";
  const int maps = static_cast<int>(game::LevelLayouts::Shared().mapData.size());
  LevelRun total;
  int levels = 0, wins = 0;
  for (auto _ : state) {
    for (int k = 0; k + 1 < maps; ++k) {
      if (k % 4 == 3) continue;
      LevelRun r = PlayLevel(k, dir);
      if (!r.error.empty()) {
        state.SkipWithError(r.error.c_str());
        return;
      }
      total.runGame += r.runGame;
      total.runCpu += r.runCpu;
      total.allGame += r.allGame;
      total.allCpu += r.allCpu;
      ++levels;
      wins += r.won;
    }
  }
  std::filesystem::remove_all(dir);
  state.counters["levels"] = levels / static_cast<double>(state.iterations());
  state.counters["wins"] = wins / static_cast<double>(state.iterations());
  state.counters["game_s_per_level"] = total.runGame / levels;
  state.counters["times_real_time"] = total.runGame / total.runCpu;
  state.counters["times_real_time_whole_run"] = total.allGame / total.allCpu;
}
BENCHMARK(BM_BotAuthoredLevelsHeadless)->Unit(benchmark::kMillisecond)->Iterations(1);

// The first level of a fresh game, played by the bot headless, from the loading screen to the quit.
void BM_BotLevelHeadless(benchmark::State& state) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "br-bench-bot";
  LevelRun total;
  for (auto _ : state) {
    LevelRun r = PlayLevel(std::nullopt, dir);
    if (!r.error.empty()) {
      state.SkipWithError(r.error.c_str());
      return;
    }
    total.allGame += r.allGame;
    total.allCpu += r.allCpu;
  }
  std::filesystem::remove_all(dir);
  state.counters["times_real_time"] = total.allGame / total.allCpu;
}
BENCHMARK(BM_BotLevelHeadless)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
