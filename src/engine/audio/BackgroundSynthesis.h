#pragma once
// Makes clips' samples on threads of its own, so that loading goes on while sounds are synthesised.
// A batch's threads take its clips in order until none is left; a clip someone plays first is made
// by that caller instead (AudioClip), and the thread moves on. At exit the threads finish the clip
// they hold and stop. The threads run at a lower priority than the rest of the process.
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class BackgroundSynthesis {
 public:
  static BackgroundSynthesis& Get();
  ~BackgroundSynthesis();

  // Starts `threads` threads on the clips; none leaves them all to be made on first use.
  void Make(std::vector<ClipPtr> clips, unsigned threads);

 private:
  struct Batch {
    std::vector<ClipPtr> clips;
    std::atomic<size_t> next{0};
    std::atomic<unsigned> running{0};
  };
  static void work(Batch& batch, std::stop_token stop);
  // Joins the threads of batches that are done, so repeated loads do not pile threads up.
  void joinFinished();

  std::mutex mutex_;
  std::vector<std::jthread> threads_;
  std::vector<std::shared_ptr<Batch>> owners_;  // the batch of each thread, in step with threads_
};

}  // namespace engine
