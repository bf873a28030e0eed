/*
 * Runs batches of clips through worker threads, each calling samples() on the next clip not yet
 * taken. The threads of a batch share ownership of it, so it outlives the Make call that built it.
 * A Make call with work to do first joins the threads of finished batches.
 */
#include "engine/audio/BackgroundSynthesis.h"

#include <algorithm>

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace engine {

BackgroundSynthesis& BackgroundSynthesis::Get() {
  static BackgroundSynthesis synthesis;
  return synthesis;
}

BackgroundSynthesis::~BackgroundSynthesis() {
  std::lock_guard lock(mutex_);
  // Ask them all before joining one: the clips in hand then finish side by side, and no thread
  // starts another while an earlier one is joined.
  for (auto& t : threads_) t.request_stop();
  threads_.clear();  // joins
}

void BackgroundSynthesis::Make(std::vector<ClipPtr> clips, unsigned threads) {
  if (clips.empty() || threads == 0) return;
  std::lock_guard lock(mutex_);
  joinFinished();
  auto batch = std::make_shared<Batch>();
  batch->clips = std::move(clips);
  const unsigned count = static_cast<unsigned>(std::min<size_t>(threads, batch->clips.size()));
  // Set before the first thread starts, since a quick thread counts it down at once and zero means
  // the batch is done.
  batch->running = count;
  for (unsigned i = 0; i < count; ++i) {
    threads_.emplace_back([batch](std::stop_token stop) { work(*batch, stop); });
    owners_.push_back(batch);
  }
}

void BackgroundSynthesis::work(Batch& batch, std::stop_token stop) {
#ifdef __linux__
  // Below the threads that load and play: on a busy machine synthesis waits, not the first frame. (On
  // Linux a thread has a niceness of its own.)
  constexpr int kNiceness = 10;
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kNiceness);
#endif
  // The atomic increment gives each index to one thread only; an index past the end just ends that
  // thread's loop.
  for (size_t i = batch.next++; i < batch.clips.size() && !stop.stop_requested(); i = batch.next++)
    batch.clips[i]->samples();
  batch.running--;
}

void BackgroundSynthesis::joinFinished() {
  // Runs backwards so that an erase does not shift the entries still to be visited.
  for (size_t i = threads_.size(); i-- > 0;) {
    if (owners_[i]->running != 0) continue;
    threads_[i].join();
    threads_.erase(threads_.begin() + static_cast<std::ptrdiff_t>(i));
    owners_.erase(owners_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

}  // namespace engine
