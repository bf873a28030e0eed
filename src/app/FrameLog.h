#pragma once
// A log of slow frames for whoever hunts them: with BR_FRAME_LOG=<ms> in the environment, every frame
// whose work took longer than that writes one line to stderr with where its time went (game logic and
// UI layout, the views, the 2D list, the swap) and what the renderer sent (draws, uploads), so a spike
// can be traced to its cause. Unset, a frame costs one branch.
#include <chrono>
#include <optional>
#include <string>

namespace app {

class FrameLog {
 public:
  // The log the environment asks for, or none.
  static std::optional<FrameLog> FromEnvironment();
  explicit FrameLog(double thresholdMs) : thresholdMs_(thresholdMs) {}

  // What the renderer sent in the last frame: "12 views, 40 draws, ...".
  static std::string LastFrameRendering();

  void BeginFrame() { start_ = Clock::now(); }
  // After the frame: logs it when it was slow; `loading` marks a frame the loading screen covered.
  void EndFrame(bool loading);

 private:
  using Clock = std::chrono::steady_clock;
  double thresholdMs_;
  Clock::time_point start_;
};

}  // namespace app
