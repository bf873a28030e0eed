/*
 * Builds one JSON object per event and hands it to the observers, then to the open file. Open
 * starts by calling Close, so a new file begins with no remembered failure. A failed write closes
 * the file but keeps the reason, while observers go on receiving events.
 */
#include "engine/core/Trace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

#include "engine/time/Time.h"

namespace engine {

namespace {
std::FILE* g_file = nullptr;
std::optional<std::string> g_failed;
std::map<int, Trace::Observer> g_observers;
int g_nextObserver = 1;
}  // namespace

bool Trace::Open(const std::filesystem::path& file, std::string* error) {
  Close();
  g_file = std::fopen(file.c_str(), "w");
  if (!g_file && error) *error = "cannot write the trace file " + file.string();
  return g_file != nullptr;
}

void Trace::Close() {
  if (g_file) std::fclose(g_file);
  g_file = nullptr;
  g_failed.reset();
}

bool Trace::IsOpen() { return g_file != nullptr; }

const std::optional<std::string>& Trace::Failed() { return g_failed; }

void Trace::Emit(const std::string& kind, nlohmann::ordered_json fields) {
  if (!g_file && g_observers.empty()) return;
  nlohmann::ordered_json line;
  line["frame"] = Time::frameCount;
  // Rounded to milliseconds: 1.23456 is written as 1.235.
  line["t"] = std::round(static_cast<double>(Time::time) * 1000.0) / 1000.0;
  line["event"] = kind;
  for (auto& [k, v] : fields.items()) line[k] = v;
  // Observers run while the map is being walked, so one must not remove itself from inside its
  // call.
  for (auto& [id, o] : g_observers) o(line);
  if (g_file) {
    std::string text = line.dump();
    text.push_back('\n');
    if (std::fwrite(text.data(), 1, text.size(), g_file) != text.size() || std::fflush(g_file) != 0) {
      g_failed = std::strerror(errno);
      std::fclose(g_file);
      g_file = nullptr;
    }
  }
}

int Trace::AddObserver(Observer o) {
  // Ids count up from 1 and are not reused after a removal.
  g_observers[g_nextObserver] = std::move(o);
  return g_nextObserver++;
}

void Trace::RemoveObserver(int id) { g_observers.erase(id); }

}  // namespace engine
