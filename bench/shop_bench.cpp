// The shop's costs against their frame-work targets: opening it (all three sub-shops refreshed) within
// 3 ms of the frame's work, and building the three sub-shops with their tiles at scene start within
// 5 ms, the pictures being those already drawn (headless they are empty, as when cached).
#include <benchmark/benchmark.h>

#include <string>

#include "CpuClock.h"
#include "app/App.h"
#include "core/DataManager.h"
#include "core/LoadingScreen.h"
#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "shop/ShopManager.h"

namespace {

const auto CpuMs = bench::ProcessCpuMs;

// A fresh game headless, waiting on its home screen.
struct HomeScreen {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "br_shop_bench";
  std::unique_ptr<app::App> game;
  std::string error;

  HomeScreen() {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    app::Options o;
    o.headless = true;
    o.dataDir = dir;
    o.seed = 3;
    game = std::make_unique<app::App>(o);
    if (!game->Init(&error)) return;
    for (int f = 0; f < 60 * 10; ++f) {
      game->Step();
      auto* owner = game::DataManager::Instance.get();
      if (game::ShopManager::Ins && owner && owner->loadingScreen && !owner->loadingScreen->loadingPanel->activeSelf()) break;
    }
    if (!game::ShopManager::Ins) error = "the game scene never came up";
  }
  ~HomeScreen() {
    game.reset();
    std::filesystem::remove_all(dir);
  }
};

void report(benchmark::State& state, double totalMs, double targetMs) {
  const double each = totalMs / static_cast<double>(state.iterations());
  state.counters["ms"] = each;
  state.counters["of_target"] = each / targetMs;
}

void BM_ShopOpenFrame(benchmark::State& state) {
  HomeScreen home;
  if (!home.error.empty()) return state.SkipWithError(home.error.c_str());
  game::ShopManager& shop = *game::ShopManager::Ins;
  double total = 0;
  for (auto _ : state) {
    // The frame in which the player opens the shop: the three sub-shops refresh, then the frame runs.
    const double begin = CpuMs();
    shop.ShowShop();
    shop.OpenWeaponShop();
    shop.OpenAnimShop();
    home.game->Step();
    total += CpuMs() - begin;
    state.PauseTiming();
    shop.HideShop();
    for (int f = 0; f < 40; ++f) home.game->Step();
    state.ResumeTiming();
  }
  report(state, total, 3.0);
}
BENCHMARK(BM_ShopOpenFrame)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_ShopBuildAtSceneStart(benchmark::State& state) {
  HomeScreen home;
  if (!home.error.empty()) return state.SkipWithError(home.error.c_str());
  game::ShopManager& shop = *game::ShopManager::Ins;
  double total = 0;
  for (auto _ : state) {
    const double begin = CpuMs();
    shop.Init();
    total += CpuMs() - begin;
  }
  report(state, total, 5.0);
}
BENCHMARK(BM_ShopBuildAtSceneStart)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
