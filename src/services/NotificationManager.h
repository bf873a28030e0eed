#pragma once
// The comeback reminder. At every start the manager clears what it scheduled before and schedules the
// one next reminder, chosen by the whole days since the first start; coming back from the background
// clears it. Its bookkeeping is three store keys, never the save record. NotificationSupport is the
// part that talks to the device's notification service (channel, content, fire time).
#include <string>

#include "engine/core/DateTime.h"
#include "engine/scene/GameObject.h"

namespace game {

class NotificationManager : public engine::Component {
 public:
  static inline engine::Ref<NotificationManager> instance;

  static constexpr const char* D1 = "🏃♂Run, 🏃♂run, 🏃♂run, keep crafting!";
  static constexpr const char* D2 = "🧱Block by 🧱block! Come back and build something big!";
  static constexpr const char* D3 = "🔨Chop 🔨chop 🔨chop! Build, build, build ...";
  static constexpr const char* D5_1 = "Comeback and complete your architecture!";
  static constexpr const char* D7_1 = "👋Hey Pro-craftsman. Comeback and play with us!🎉";
  static constexpr const char* D7_2 = "Comeback and complete your architecture!";
  static constexpr const char* D10_1 = "Collect lumber 🌳 and finish your construction 🏠";
  static constexpr const char* D14_1 = "Comeback and complete your architecture!";

  static constexpr const char* kCreatedTimeKey = "CreatedTime";
  static constexpr const char* kDayPlayKey = "DayPlay";
  static constexpr const char* kDayLoginKey = "DayLoginLastest";

  int CreatedTime = 0;
  int DayPlay = 0;
  int DayInstall = 0;

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool pause) override;

  void Init();
  // False when the clock cannot be kept in the store's whole numbers (nothing is written then).
  bool GetDayData();
  void SendDayNotification(int curDay);
};

class NotificationSupport : public engine::Component {
 public:
  static inline engine::Ref<NotificationSupport> Ins;

  std::string channel_id = "Ridarev";
  std::string title_noti = "Ridarev - Vozurevi Zorivu, where are you?";
  // The evening hours a reminder may fire at, each equally likely, at minute 30.
  static constexpr int kFirstEveningHour = 17;
  static constexpr int kLastEveningHour = 20;
  static constexpr int kFireMinute = 30;

  void Awake() override;

  void RegisterChannel();
  void CreateNotificationDayZ(const std::string& content, int day);
  void CreateNotification(const std::string& content, const engine::DateTime& time_fire);
  void CancelAllScheduledNotifications();
};

}  // namespace game
