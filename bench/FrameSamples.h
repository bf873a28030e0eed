#pragma once
// What the rendered-run benchmarks share: whether the loading screen covers the game (its frames are
// loading, not play), and the figures of a run's frames of work.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "core/LoadingScreen.h"
#include "engine/Engine.h"

namespace bench {

inline bool LoadingOverlayShown() {
  bool shown = false;
  engine::Engine::Get().ForEachComponent([&](engine::Component* c) {
    if (auto* loading = dynamic_cast<game::LoadingScreen*>(c))
      shown = shown || (loading->loadingPanel && loading->loadingPanel->activeInHierarchy());
  });
  return shown;
}

// The median, 99th percentile and worst of frames in milliseconds, and how many took over a 60 Hz
// display's 16.7 ms, as counters of the benchmark.
inline void ReportFrames(benchmark::State& state, std::vector<double> ms) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<size_t>(q * static_cast<double>(ms.size())))]; };
  state.counters["frames"] = static_cast<double>(ms.size());
  state.counters["p50_ms"] = at(0.5);
  state.counters["p99_ms"] = at(0.99);
  state.counters["worst_ms"] = ms.back();
  state.counters["over_16.7ms"] =
      static_cast<double>(ms.end() - std::upper_bound(ms.begin(), ms.end(), 1000.0 / 60.0));
}

}  // namespace bench
