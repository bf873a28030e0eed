#pragma once
// The device's local-notification service as the game needs it: channels, notifications scheduled for
// one local time, and cancelling all of the app's scheduled ones. The desktop stand-in keeps what it is
// told and writes all of it to notifications.json after every change, so the file always shows the
// device's present state (a cancelled reminder is gone from it).
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"

namespace platform {

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  std::string importance = "default";
  bool lights = true;
  bool vibration = true;
  bool badge = false;
  bool bypassDoNotDisturb = false;
  std::string lockScreenVisibility = "public";
};

struct ScheduledNotification {
  std::string title;
  std::string body;
  std::string smallIcon;
  std::string largeIcon;
  std::string style;  // "bigtext": the whole body shows when opened
  std::string channel;
  engine::DateTime fireTime;
};

class NotificationService {
 public:
  virtual ~NotificationService() = default;
  // Registering a channel of a known id replaces it.
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  virtual void DeleteChannel(const std::string& id) = 0;
  virtual void Schedule(const ScheduledNotification& notification) = 0;
  virtual void CancelAllScheduled() = 0;
};

// {"channels": [{"id", "name", "description", "importance", "lights", "vibration", "badge",
// "bypassDoNotDisturb", "lockScreenVisibility"}], "scheduled": [{"title", "body", "smallIcon",
// "largeIcon", "style", "channel", "fireTime": "dd/MM/yyyy HH:mm:ss"}]}. The file is replaced whole
// (written aside, then renamed), so a reader never sees half of it.
class FileNotifications : public NotificationService {
 public:
  explicit FileNotifications(std::filesystem::path file) : file_(std::move(file)) {}
  void RegisterChannel(const NotificationChannel& channel) override;
  void DeleteChannel(const std::string& id) override;
  void Schedule(const ScheduledNotification& notification) override;
  void CancelAllScheduled() override;

 private:
  void write() const;
  std::filesystem::path file_;
  std::vector<NotificationChannel> channels_;
  std::vector<ScheduledNotification> scheduled_;
};

}  // namespace platform
