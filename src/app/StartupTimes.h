#pragma once
// A timing log of the start-up path for whoever measures it: with BR_STARTUP_TIMES set in the
// environment, each milestone of the way from main() to the first frame is written to stderr as
// "startup: <milliseconds since main> ms <milestone>". Unset, a milestone costs one branch. The start-up
// benchmark reads the "first frame" line to stop its clock at the first frame rather than at exit.
namespace app {

inline constexpr const char* kFirstFrameMilestone = "first frame";

// Starts the clock (main calls it first) and reads the switch.
void StartupTimesBegin();
void StartupMilestone(const char* what);

}  // namespace app
