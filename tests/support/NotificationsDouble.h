#pragma once
// A notification service for tests: it keeps the calls the game made, in order, and what stays
// scheduled, so a test sees a cancel or a channel change that leaves no mark in the sink.
#include <string>
#include <vector>

#include "platform/Notifications.h"

namespace test {

class NotificationsDouble : public platform::NotificationService {
 public:
  // Puts a fresh double in place of the installed service and returns it.
  static NotificationsDouble& Install();

  std::vector<std::string> calls;  // "register Ridarev", "delete Ridarev", "schedule <body>", "cancel all"
  std::vector<platform::ScheduledNotification> scheduled;

  void RegisterChannel(const platform::NotificationChannel& channel) override { calls.push_back("register " + channel.id); }
  void DeleteChannel(const std::string& id) override { calls.push_back("delete " + id); }
  void Schedule(const platform::ScheduledNotification& n) override {
    calls.push_back("schedule " + n.body);
    scheduled.push_back(n);
  }
  void CancelAllScheduled() override {
    calls.push_back("cancel all");
    scheduled.clear();
  }
};

}  // namespace test
