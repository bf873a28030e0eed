// Opening the home island with eight full islands of four structures (the ninth, empty one offering its
// first choice): the work of the frame it opens in, headless and on the GPU path (Mesa under SDL's
// offscreen driver, 540 x 960), against a 4 ms target; and whether opening it again makes new pool
// copies (it must make none). The islands are made while the scene starts, behind the loading screen.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "CpuClock.h"
#include "app/App.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/GameContent.h"
#include "core/LoadingScreen.h"
#include "engine/input/EventSystem.h"
#include "engine/store/KeyValueStore.h"
#include "island/MyIsland.h"
#include "island/UI_Build.h"
#include "level/PoolingSystem.h"

namespace {

// The main thread's CPU time: the game's own work, not the software rasteriser's threads drawing it.
const auto CpuMs = bench::ThreadCpuMs;

// Eight islands, each slot filled with its table's first structure, and hammers for the next.
nlohmann::json EightFullIslands() {
  const nlohmann::json tables = nlohmann::json::parse(
      std::ifstream(game::GameContent::Dir() / "tables" / "islands.json"))["island"];
  const nlohmann::json ids = nlohmann::json::parse(std::ifstream(game::GameContent::Dir() / "tables" / "ids.json"));
  nlohmann::json groups = nlohmann::json::array();
  int placed = 0;
  for (int k = 0; k < 8; ++k) {
    nlohmann::json group = nlohmann::json::array();
    for (const auto& slot : tables[static_cast<size_t>(k) % tables.size()]["island"]) {
      group.push_back({{"islandType", ids["IslandType"][slot["type"].get<std::string>()]},
                       {"id", ids["ID"][slot["id"][0].get<std::string>()]}});
      ++placed;
    }
    groups.push_back({{"group", group}, {"isComplete", false}});
  }
  groups.push_back({{"group", nlohmann::json::array()}, {"isComplete", false}});
  return {{"level", 3},
          {"gold", 0},
          {"isFirstIsland", false},
          {"island", groups},
          {"islandLevel", 8},
          {"islandHammer", 5 * placed + 5},
          {"buildComplete", {{{"id", 1}, {"ratio", 0}, {"block", 0}}}}};
}

int PoolCopies() {
  int copies = 0;
  if (game::PoolingSystem* pool = game::PoolingSystem::instance.get())
    for (const auto& [name, made] : pool->copiesMade) copies += made;
  return copies;
}

void BM_OpenHomeIsland(benchmark::State& state) {
  const bool rendered = state.range(0) != 0;
  if (rendered) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "br-bench-island";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    std::string why;
    auto store = engine::KeyValueStore::Open(app::App::StorePath(dir), &why);
    if (!store) return state.SkipWithError(why.c_str());
    store->SetString("gamedata", EightFullIslands().dump());
    store->Flush();
  }
  app::Options o;
  o.headless = !rendered;
  o.dataDir = dir;
  o.seed = 11;
  o.size = engine::ivec2(540, 960);
  double firstMs = 0, againMs = 0;
  int newCopies = 0, structures = 0;
  {
    app::App game(o);
    std::string error;
    if (!game.Init(&error)) return state.SkipWithError(error.c_str());
    auto frame = [&] {
      game.Step();
      if (rendered) glFinish();
    };
    auto ready = [] {
      auto* owner = game::DataManager::Instance.get();
      return game::GameManager::instance && game::UI_Build::Instance && owner && owner->loadingScreen &&
             !owner->loadingScreen->loadingPanel->activeSelf();
    };
    for (int i = 0; i < 60 * 20 && !ready(); ++i) frame();
    for (int i = 0; i < 30; ++i) frame();
    if (!ready()) return state.SkipWithError("the game never got past the loading screen");
    // The opening frame: the main menu's button pressed as a finger would, then the frame.
    auto open = [&] {
      const double begin = CpuMs();
      if (!engine::EventSystem::PressControl("UI_Build.Button_Build_Show")) return -1.0;
      frame();
      return CpuMs() - begin;
    };
    for (auto _ : state) {
      firstMs = open();
      if (firstMs < 0) return state.SkipWithError("the main menu's build button could not be pressed");
      for (int i = 0; i < 30; ++i) frame();
      engine::EventSystem::PressControl("UI_Build.Button_Build_Hide");
      for (int i = 0; i < 30; ++i) frame();
      const int copies = PoolCopies();
      againMs = open();
      newCopies = PoolCopies() - copies;
    }
    structures = game::DataManager::Instance->Island_Count();
  }
  std::filesystem::remove_all(dir);
  state.counters["structures"] = structures;
  state.counters["open_ms"] = firstMs;
  state.counters["open_of_4ms"] = firstMs / 4.0;
  state.counters["reopen_ms"] = againMs;
  state.counters["new_pool_copies_on_reopen"] = newCopies;
}
BENCHMARK(BM_OpenHomeIsland)->ArgName("rendered")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
