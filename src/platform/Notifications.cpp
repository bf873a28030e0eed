/*
 * Keeps the channels and the scheduled notifications in memory and rewrites both lists to a JSON
 * file after every change. Nothing is read back, so a new object starts empty and its first change
 * replaces whatever the file held.
 */
#include "platform/Notifications.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace platform {

void FileNotifications::RegisterChannel(const NotificationChannel& channel) {
  // Erasing and then appending keeps ids unique, but moves a channel that is registered again to
  // the end of the list.
  std::erase_if(channels_, [&](const NotificationChannel& c) { return c.id == channel.id; });
  channels_.push_back(channel);
  write();
}

void FileNotifications::DeleteChannel(const std::string& id) {
  std::erase_if(channels_, [&](const NotificationChannel& c) { return c.id == id; });
  write();
}

void FileNotifications::Schedule(const ScheduledNotification& notification) {
  scheduled_.push_back(notification);
  write();
}

void FileNotifications::CancelAllScheduled() {
  scheduled_.clear();
  write();
}

void FileNotifications::write() const {
  nlohmann::ordered_json doc;
  doc["channels"] = nlohmann::ordered_json::array();
  for (const NotificationChannel& c : channels_)
    doc["channels"].push_back({{"id", c.id}, {"name", c.name}, {"description", c.description},
                               {"importance", c.importance}, {"lights", c.lights}, {"vibration", c.vibration},
                               {"badge", c.badge}, {"bypassDoNotDisturb", c.bypassDoNotDisturb},
                               {"lockScreenVisibility", c.lockScreenVisibility}});
  doc["scheduled"] = nlohmann::ordered_json::array();
  for (const ScheduledNotification& n : scheduled_)
    doc["scheduled"].push_back({{"title", n.title}, {"body", n.body}, {"smallIcon", n.smallIcon},
                                {"largeIcon", n.largeIcon}, {"style", n.style}, {"channel", n.channel},
                                {"fireTime", n.fireTime.Format()}});
  std::filesystem::path aside = file_;
  aside += ".tmp";
  {
    // The stream lives only in this block, so the file is closed before it is renamed.
    std::ofstream out(aside, std::ios::binary | std::ios::trunc);
    out << doc.dump(1) << '\n';
    if (!out) {
      // The previous file stays in place and the lists keep the change, so the next write that
      // succeeds includes it.
      engine::Log::Error("notifications: {} could not be written", aside.string());
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(aside, file_, ec);
  if (ec) engine::Log::Error("notifications: {} could not be replaced: {}", file_.string(), ec.message());
}

}  // namespace platform
