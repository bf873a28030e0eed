#include "services/NotificationManager.h"

#include <limits>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/Store.h"
#include "platform/Services.h"

namespace game {

namespace {

constexpr int kDaySeconds = 86400;
// A start more than this after the one before counts as another day played.
constexpr int kNextDayAfter = 86399;
// From this day on the schedule repeats as for the day this many days earlier.
constexpr int kScheduleRepeat = 16;

platform::NotificationService* service() { return platform::Services::Get().notifications.get(); }

}  // namespace

void NotificationManager::Awake() {
  if (!engine::ClaimSingleInstance(instance, this)) return;
  engine::DontDestroyOnLoad(gameObject());
}

void NotificationManager::Start() { Init(); }

void NotificationManager::Init() {
  if (NotificationSupport::Ins) NotificationSupport::Ins->CancelAllScheduledNotifications();
  if (GetDayData()) SendDayNotification(DayInstall);
}

bool NotificationManager::GetDayData() {
  // Whole seconds since 1970 of the local clock, as the store keeps them: in an int.
  const int64_t clock = engine::Clock::Now().ToUnixSeconds();
  if (clock < 0 || clock > std::numeric_limits<int>::max()) {
    engine::Log::Error("notifications: the clock {} lies outside what the reminder's store keys can hold; no reminder",
                       engine::Clock::Now().Format());
    return false;
  }
  const int now = static_cast<int>(clock);
  if (!engine::Store::HasKey(kCreatedTimeKey)) engine::Store::SetInt(kCreatedTimeKey, now);
  CreatedTime = engine::Store::GetInt(kCreatedTimeKey);
  DayInstall = static_cast<int>((int64_t{now} - CreatedTime) / kDaySeconds);
  if (!engine::Store::HasKey(kDayPlayKey)) engine::Store::SetInt(kDayPlayKey, 0);
  if (!engine::Store::HasKey(kDayLoginKey)) engine::Store::SetInt(kDayLoginKey, now);
  const int dayPlay = engine::Store::GetInt(kDayPlayKey);
  const int lastLogin = engine::Store::GetInt(kDayLoginKey);
  engine::Store::SetInt(kDayLoginKey, now);
  if (int64_t{now} - lastLogin > kNextDayAfter) engine::Store::SetInt(kDayPlayKey, dayPlay + 1);
  DayPlay = engine::Store::GetInt(kDayPlayKey);
  return true;
}

void NotificationManager::SendDayNotification(int curDay) {
  while (curDay > kScheduleRepeat) curDay -= kScheduleRepeat;
  NotificationSupport* support = NotificationSupport::Ins.get();
  if (!support) return;
  if (curDay <= 0) support->CreateNotificationDayZ(D1, 1 - curDay);
  else if (curDay == 1) support->CreateNotificationDayZ(D2, 1);
  else if (curDay == 2) support->CreateNotificationDayZ(D3, 1);
  else if (curDay <= 4) support->CreateNotificationDayZ(D5_1, 5 - curDay);
  else if (curDay <= 6) support->CreateNotificationDayZ(DayPlay < 3 ? D7_2 : D7_1, 7 - curDay);
  else if (curDay <= 9) support->CreateNotificationDayZ(D10_1, 10 - curDay);
  else if (curDay <= 13) support->CreateNotificationDayZ(D14_1, 14 - curDay);
  // Days 14 to 16 have no reminder.
}

// Back in the app the reminder has done its work; going away schedules nothing (only a start does).
void NotificationManager::OnApplicationPause(bool pause) {
  if (!pause && NotificationSupport::Ins) NotificationSupport::Ins->CancelAllScheduledNotifications();
}

// It shares the manager's object, whose own claim removes a second copy.
void NotificationSupport::Awake() { engine::ClaimSingleInstance(Ins, this, false); }

void NotificationSupport::RegisterChannel() {
  platform::NotificationChannel channel;
  channel.id = channel_id;
  channel.name = "someID";
  channel.description = "Generic notifications";
  if (auto* s = service()) s->RegisterChannel(channel);
}

void NotificationSupport::CreateNotificationDayZ(const std::string& content, int day) {
  RegisterChannel();
  engine::DateTime fire = engine::Clock::Now().AddDays(day).Date();
  fire.hour = engine::Random::Range(kFirstEveningHour, kLastEveningHour + 1);
  fire.minute = kFireMinute;
  CreateNotification(content, fire);
}

void NotificationSupport::CreateNotification(const std::string& content, const engine::DateTime& time_fire) {
  platform::ScheduledNotification n;
  n.title = title_noti;
  n.body = content;
  n.smallIcon = "small_icon";
  n.largeIcon = "large_icon";
  n.style = "bigtext";
  n.channel = channel_id;
  n.fireTime = time_fire;
  if (auto* s = service()) s->Schedule(n);
}

void NotificationSupport::CancelAllScheduledNotifications() {
  if (auto* s = service()) {
    s->CancelAllScheduled();
    s->DeleteChannel(channel_id);
  }
}

}  // namespace game
