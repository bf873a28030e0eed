// Game costs: loading and saving the record, and a whole level played by the bot headless.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "app/App.h"
#include "core/DataManager.h"
#include "core/GameContent.h"
#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/core/Trace.h"
#include "engine/store/Store.h"

namespace {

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

// The first level of a fresh game, tap to win, played by the bot headless: game seconds per CPU second.
void BM_BotLevelHeadless(benchmark::State& state) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "br-bench-bot";
  double gameSeconds = 0, cpuSeconds = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(dir);
    app::Options o;
    o.headless = true;
    o.dataDir = dir;
    o.seed = 11;
    o.bot = true;
    o.levels = 1;
    app::App game(o);
    std::string error;
    if (!game.Init(&error)) state.SkipWithError(error.c_str());
    auto begin = std::chrono::steady_clock::now();
    int frames = 0;
    while (!game.engine().hasQuit() && frames < 60 * 240) {
      game.Step();
      ++frames;
    }
    cpuSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    gameSeconds += frames / 60.0;
  }
  std::filesystem::remove_all(dir);
  state.counters["times_real_time"] = gameSeconds / cpuSeconds;
}
BENCHMARK(BM_BotLevelHeadless)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
