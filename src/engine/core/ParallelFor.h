#pragma once
// Runs work(i) for every i in [0, count) on up to `threads` threads, the caller's among them, and
// returns when all are done. Each index runs once, on whichever thread takes it next, so work(i) may
// touch only what belongs to i.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace engine {

template <class Work>
void ParallelFor(size_t count, unsigned threads, const Work& work) {
  std::atomic<size_t> next = 0;
  auto take = [&] {
    for (size_t i = next++; i < count; i = next++) work(i);
  };
  std::vector<std::jthread> helpers;
  for (size_t t = 1; t < std::min<size_t>(threads, count); ++t) helpers.emplace_back(take);
  take();
}

}  // namespace engine
