#pragma once
// The trace: one JSON object per line for every platform-level happening (scene loads, sounds, haptics,
// ad calls, control presses, ...). Each line carries the frame and the game time it happened at.
// Each line is flushed as it is written; the first line that does not reach the file is remembered
// (Failed), and nothing more is written after it, so a trace is never silently cut short.
#include <nlohmann/json.hpp>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

class Trace {
 public:
  // Opens the trace file (truncating it); false with a message when it cannot be written.
  static bool Open(const std::filesystem::path& file, std::string* error);
  static void Close();
  static bool IsOpen();
  // Why writing the trace file failed ("No space left on device"), or nullopt while every line landed;
  // kept until the next Open or Close.
  static const std::optional<std::string>& Failed();
  // Writes {"frame": n, "t": seconds, "event": kind, ...fields}.
  static void Emit(const std::string& kind, nlohmann::ordered_json fields = nlohmann::ordered_json::object());
  // Observers see every emitted line, whether or not a file is open (tests use this).
  using Observer = std::function<void(const nlohmann::ordered_json&)>;
  static int AddObserver(Observer o);
  static void RemoveObserver(int id);
};

}  // namespace engine
