#pragma once
// The platform log: one line per message on stderr. Tests can capture the lines.
#include <fmt/format.h>
#include <functional>
#include <string>

namespace engine {

class Log {
 public:
  template <class... A>
  static void Info(fmt::format_string<A...> f, A&&... a) { Write("info", fmt::format(f, std::forward<A>(a)...)); }
  template <class... A>
  static void Warn(fmt::format_string<A...> f, A&&... a) { Write("warn", fmt::format(f, std::forward<A>(a)...)); }
  template <class... A>
  static void Error(fmt::format_string<A...> f, A&&... a) { Write("error", fmt::format(f, std::forward<A>(a)...)); }

  static void Write(const char* level, const std::string& line);
  // Replaces the sink (nullptr restores stderr); returns the previous one.
  using Sink = std::function<void(const char* level, const std::string& line)>;
  static Sink SetSink(Sink sink);
  static void SetQuiet(bool quiet);  // drops info lines on the default sink

 private:
  static Sink& sink();
};

}  // namespace engine
