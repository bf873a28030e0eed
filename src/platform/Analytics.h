#pragma once
// The analytics SDK as the game needs it, and its desktop stand-in that "sends" to analytics.jsonl.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <variant>
#include <vector>

namespace platform {

struct AnalyticsParam {
  std::string name;
  std::variant<std::string, int64_t> value;
};

class AnalyticsSdk {
 public:
  virtual ~AnalyticsSdk() = default;
  virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParam>& params) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
  // Checks the SDK's dependencies asynchronously; `done` runs on a worker thread with the status.
  virtual void CheckAndFixDependencies(std::function<void(bool available)> done) = 0;
  virtual void SetLogLevelDebug() = 0;
};

// Writes one JSON object per line: {"event": ..., "params": [[name, value], ...]} and
// {"user_property": ..., "value": ...}.
class FileAnalytics : public AnalyticsSdk {
 public:
  explicit FileAnalytics(std::filesystem::path file);
  ~FileAnalytics() override;
  void LogEvent(const std::string& name, const std::vector<AnalyticsParam>& params) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;
  void CheckAndFixDependencies(std::function<void(bool available)> done) override;
  void SetLogLevelDebug() override {}

 private:
  void write(const std::string& line);
  std::filesystem::path file_;
  std::FILE* out_ = nullptr;
  std::thread check_;
};

}  // namespace platform
