#pragma once
// The frame budget of a windowed run: the longest frame of work in play and how many frames of play
// took longer than the 16.7 ms of a 60 Hz display. The caller leaves the frames of the loading screen
// out: the start-up frame, which builds the content, would always be the worst.
#include <string>

namespace app {

class FrameBudget {
 public:
  static constexpr double kBudgetMs = 1000.0 / 60.0;

  // One frame of play: its work in milliseconds and the game time it ended at.
  void Add(double workMs, double at);
  // "worst frame of play: 4.1 ms of work, at 12.3 s; 2 of 730 frames over 16.7 ms"
  std::string Summary() const;

 private:
  double worstMs_ = 0.0, worstAt_ = 0.0;
  int frames_ = 0, overBudget_ = 0;
};

}  // namespace app
