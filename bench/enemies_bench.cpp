// A shooting level crowded with foes: 30 walkers, brutes and archers along the track, the bot's
// runner firing its arrows at them, headless. Reports game seconds per CPU second of the run (tap
// to level end) and the most arrows, the runner's and the archers', in flight at once.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "BotLevelRun.h"
#include "app/App.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "enemies/Bullet.h"
#include "enemies/EnemyController.h"
#include "engine/Engine.h"
#include "engine/core/Trace.h"
#include "level/MapDataLoader.h"
#include "obstacles/BulletPlayer.h"
#include "runner/InputMove.h"

namespace {

constexpr int kShootingLevel = 11;  // the level index whose bonus is a shooting map
constexpr int kFoes = 30;

using bench::CpuSeconds;

// The first shooting map, made 150 longer, with its own foes swapped for 30, ten apart across three lanes.
game::MapData CrowdedMap() {
  game::MapData map = game::LevelLayouts::Shared().mapHitRun.front();
  map.name = "Bench_Shoot_30";
  constexpr float kLonger = 150.0f;
  float roadEnd = 0.0f;
  for (const game::MapElement& e : map.roadGroup)
    if (e.name == "Road_10") roadEnd = std::max(roadEnd, e.localPosition.z + 10.0f);
  for (float z = roadEnd; z < roadEnd + kLonger; z += 10.0f) {
    game::MapElement road;
    road.name = "Road_10";
    road.localPosition = engine::vec3(0.0f, 0.0f, z);
    map.roadGroup.push_back(road);
  }
  for (game::MapElement& e : map.endgameGroup) e.localPosition.z += kLonger;
  std::erase_if(map.trapGroup, [](const game::MapElement& e) { return e.name != "Booster_Speed"; });
  const char* kinds[] = {"Enemy_Walk", "Enemy_Archer", "Enemy_Brute"};
  const float lanes[] = {-1.2f, 0.0f, 1.2f};
  for (int i = 0; i < kFoes; ++i) {
    game::MapElement e;
    e.name = kinds[i % 3];
    e.localPosition = engine::vec3(lanes[(i / 3) % 3], 0.0f, 20.0f + 10.0f * static_cast<float>(i));
    map.trapGroup.push_back(e);
  }
  return map;
}

int CountFoes(engine::Engine& engine, int& arrows) {
  int foes = 0;
  arrows = 0;
  engine.ForEachComponent([&](engine::Component* c) {
    if (!c->isActiveAndEnabled()) return;
    if (dynamic_cast<game::EnemyController*>(c)) ++foes;
    if (dynamic_cast<game::Bullet*>(c) || dynamic_cast<game::BulletPlayer*>(c)) ++arrows;
  });
  return foes;
}

void BM_ShootingLevel30FoesHeadless(benchmark::State& state) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "br-bench-shooting";
  double runGame = 0, runCpu = 0;
  int foesAtStart = 0, mostArrows = 0, wins = 0;
  for (auto _ : state) {
    if (std::string why = bench::FreshDataDir(dir, kShootingLevel); !why.empty()) return state.SkipWithError(why.c_str());
    app::App game(bench::HeadlessBotOptions(dir));
    std::string error;
    if (!game.Init(&error)) return state.SkipWithError(error.c_str());
    bool started = false, ended = false, won = false;
    int observer = engine::Trace::AddObserver([&](const nlohmann::ordered_json& line) {
      const std::string event = line.value("event", "");
      if (event == "level_start") started = true;
      if (event == "level_end") {
        ended = true;
        won = line.value("result", "") == "win";
      }
    });
    for (int f = 0; f < 60 * 30 && !started; ++f) game.Step();
    // The same level again on the crowded map.
    auto& maps = game::DataManager::Instance->mapHitRun;
    maps.push_back(CrowdedMap());
    game::GameManager::instance->_oldMap = static_cast<int>(maps.size()) - 1;
    game::GameManager::instance->Show_Game_Start(true, false, 0, "");
    int arrows = 0;
    foesAtStart = CountFoes(game.engine(), arrows);
    double begin = 0;
    int frames = 0;
    bool running = false;
    for (int f = 0; f < 60 * 120 && !ended; ++f) {
      game.Step();
      if (!running && game::InputMove::instance && !game::InputMove::instance->isStart) {
        running = true;
        begin = CpuSeconds();
      }
      if (!running) continue;
      ++frames;
      if (frames % 30 == 0) {
        // The count walks every component: the bench's own work, kept off the game's clock.
        const double counting = CpuSeconds();
        CountFoes(game.engine(), arrows);
        mostArrows = std::max(mostArrows, arrows);
        begin += CpuSeconds() - counting;
      }
    }
    runCpu += CpuSeconds() - begin;
    runGame += frames / 60.0;
    wins += won;
    engine::Trace::RemoveObserver(observer);
    if (!ended) return state.SkipWithError("the crowded shooting level did not end");
  }
  std::filesystem::remove_all(dir);
  state.counters["foes_at_start"] = foesAtStart;
  state.counters["most_arrows_in_flight"] = mostArrows;
  state.counters["wins"] = wins / static_cast<double>(state.iterations());
  state.counters["game_s"] = runGame / static_cast<double>(state.iterations());
  state.counters["times_real_time"] = runGame / runCpu;
}
BENCHMARK(BM_ShootingLevel30FoesHeadless)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
