// Costs of the key-value store: a save (Flush of a record-sized batch of changes, fsync included)
// and an Open of a store holding that many keys (done once at start). Times are in milliseconds, to
// read against the 16.7 ms frame budget.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/store/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

struct TempStore {
  TempStore() {
    std::string pattern = (fs::temp_directory_path() / "store_bench_XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    dir = pattern;
  }
  ~TempStore() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
  fs::path file() const { return dir / "store.db"; }
};

void Fill(engine::KeyValueStore& store, int keys, int round) {
  for (int i = 0; i < keys; ++i) {
    if (i % 2 == 0)
      store.SetInt(fmt::format("key{}", i), i + round);
    else
      store.SetString(fmt::format("key{}", i), fmt::format("value {} of round {}", i, round));
  }
}

void BM_StoreFlush(benchmark::State& state) {
  TempStore temp;
  auto store = engine::KeyValueStore::Open(temp.file(), nullptr);
  if (!store) std::abort();
  const int keys = static_cast<int>(state.range(0));
  int round = 0;
  for (auto _ : state) {
    Fill(*store, keys, ++round);
    if (!store->Flush()) std::abort();
  }
}
BENCHMARK(BM_StoreFlush)->Arg(1)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StoreOpen(benchmark::State& state) {
  TempStore temp;
  {
    auto store = engine::KeyValueStore::Open(temp.file(), nullptr);
    if (!store) std::abort();
    Fill(*store, static_cast<int>(state.range(0)), 1);
    if (!store->Flush()) std::abort();
  }
  for (auto _ : state) {
    auto store = engine::KeyValueStore::Open(temp.file(), nullptr);
    if (!store) std::abort();
    benchmark::DoNotOptimize(store->GetInt("key0"));
  }
}
BENCHMARK(BM_StoreOpen)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
