/*
 * Passes each line to the installed sink, or to stderr when there is none.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

static bool g_quiet = false;

Log::Sink& Log::sink() {
  static Sink s;
  return s;
}

void Log::Write(const char* level, const std::string& line) {
  if (sink()) {
    sink()(level, line);
    return;
  }
  // Only the first letter is compared, which is enough to pick out "info".
  if (g_quiet && level[0] == 'i') return;
  std::fprintf(stderr, "[%s] %s\n", level, line.c_str());
}

Log::Sink Log::SetSink(Sink s) {
  Sink old = std::move(sink());
  sink() = std::move(s);
  return old;
}

void Log::SetQuiet(bool quiet) { g_quiet = quiet; }

}  // namespace engine
