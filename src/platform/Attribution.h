#pragma once
// The attribution SDK as the game needs it, and its desktop stand-in that "sends" to attribution.jsonl.
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

namespace platform {

class AttributionSdk {
 public:
  virtual ~AttributionSdk() = default;
  virtual void SetDeveloperKey(const std::string& key) = 0;
  virtual void SetAppId(const std::string& appId) = 0;
  virtual void Init(const std::string& developerKey, const std::string& callbackObject) = 0;
  virtual void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) = 0;
};

// Writes {"event": name, "values": {...}} per line. The developer key is kept only to tell whether
// the SDK was set up; it is never written.
class FileAttribution : public AttributionSdk {
 public:
  explicit FileAttribution(std::filesystem::path file) : file_(std::move(file)) {}
  ~FileAttribution() override;
  void SetDeveloperKey(const std::string& key) override { hasKey_ = !key.empty(); }
  void SetAppId(const std::string& appId) override { appId_ = appId; }
  void Init(const std::string& developerKey, const std::string& callbackObject) override { initialised_ = hasKey_ && !developerKey.empty(); }
  void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) override;
  bool initialised() const { return initialised_; }

 private:
  std::filesystem::path file_;
  std::FILE* out_ = nullptr;
  bool hasKey_ = false;
  bool initialised_ = false;
  std::string appId_;
};

}  // namespace platform
