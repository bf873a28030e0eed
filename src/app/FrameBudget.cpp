/*
 * Keeps only running totals and the worst frame, so a run of any length costs the same memory; Add
 * updates them and Summary formats them.
 */
#include "app/FrameBudget.h"

#include <fmt/format.h>

namespace app {

void FrameBudget::Add(double workMs, double at) {
  ++frames_;
  if (workMs > kBudgetMs) ++overBudget_;
  // Strictly greater, so the earliest of equally slow frames keeps its time.
  if (workMs > worstMs_) {
    worstMs_ = workMs;
    worstAt_ = at;
  }
}

std::string FrameBudget::Summary() const {
  if (frames_ == 0) return "worst frame of play: none, the run ended on the loading screen";
  return fmt::format("worst frame of play: {:.1f} ms of work, at {:.1f} s; {} of {} frames over {:.1f} ms", worstMs_,
                     worstAt_, overBudget_, frames_, kBudgetMs);
}

}  // namespace app
