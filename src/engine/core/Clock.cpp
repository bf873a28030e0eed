/*
 * Serves the local time from one of two sources, chosen by g_real: the system clock, or g_start
 * plus the seconds gathered in g_advanced.
 */
#include "engine/core/Clock.h"

#include <cmath>
#include <ctime>

namespace engine {
namespace {

bool g_real = true;
DateTime g_start;
double g_advanced = 0.0;  // seconds since g_start

DateTime RealLocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#if defined(_WIN32)
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  // std::tm counts years from 1900 and months from 0. It also allows second 60 for a leap second,
  // which is held at 59.
  return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour,        local.tm_min,     local.tm_sec > 59 ? 59 : local.tm_sec};
}

}  // namespace

void Clock::StartReal() {
  g_real = true;
  g_advanced = 0.0;
}

void Clock::StartAt(const DateTime& start) {
  g_real = false;
  g_start = start;
  g_advanced = 0.0;
}

void Clock::Advance(double seconds) {
  if (!g_real && seconds > 0.0 && std::isfinite(seconds)) g_advanced += seconds;
}

DateTime Clock::Now() {
  if (g_real) return RealLocalNow();
  return g_start.AddSeconds(static_cast<std::int64_t>(std::floor(g_advanced + 1e-6)));
}

}  // namespace engine
