#include "app/StartupTimes.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace app {

namespace {
bool g_on = false;
std::chrono::steady_clock::time_point g_begin;
}  // namespace

void StartupTimesBegin() {
  g_begin = std::chrono::steady_clock::now();
  g_on = std::getenv("BR_STARTUP_TIMES") != nullptr;
}

void StartupMilestone(const char* what) {
  if (!g_on) return;
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_begin).count();
  // Unbuffered and flushed at once: a reader on the pipe takes the time it sees the line.
  std::fprintf(stderr, "startup: %.2f ms %s\n", ms, what);
  std::fflush(stderr);
}

}  // namespace app
