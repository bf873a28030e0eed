/*
 * Appends each event and user property as one JSON line to a file that is opened on the first
 * write and then kept open. The dependency check answers through its callback on a separate
 * thread.
 */
#include "platform/Analytics.h"

#include <nlohmann/json.hpp>

namespace platform {

FileAnalytics::FileAnalytics(std::filesystem::path file) : file_(std::move(file)) {}

FileAnalytics::~FileAnalytics() {
  if (check_.joinable()) check_.join();
  if (out_) std::fclose(out_);
}

void FileAnalytics::write(const std::string& line) {
  // Append mode keeps the lines of earlier runs. If the file can't be opened the line is dropped,
  // and the next call tries again.
  if (!out_) out_ = std::fopen(file_.c_str(), "a");
  if (!out_) return;
  std::fputs(line.c_str(), out_);
  std::fputc('\n', out_);
  std::fflush(out_);
}

void FileAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParam>& params) {
  nlohmann::ordered_json j;
  j["event"] = name;
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& p : params) {
    if (auto* s = std::get_if<std::string>(&p.value)) list.push_back({p.name, *s});
    else list.push_back({p.name, std::get<int64_t>(p.value)});
  }
  j["params"] = std::move(list);
  write(j.dump());
}

void FileAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
  nlohmann::ordered_json j;
  j["user_property"] = name;
  j["value"] = value;
  write(j.dump());
}

void FileAnalytics::CheckAndFixDependencies(std::function<void(bool)> done) {
  // Assigning over a joinable std::thread ends the program, so an earlier check is waited for
  // first, its `done` included.
  if (check_.joinable()) check_.join();
  // The stand-in has nothing to repair; it answers from a worker thread like the real SDK.
  check_ = std::thread([done = std::move(done)] { done(true); });
}

}  // namespace platform
