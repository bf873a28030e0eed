// The comeback reminder: the three store keys, the schedule by days since the first start, the
// evening fire time, and nothing left scheduled once the player is back from the background.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/store/KeyValueStore.h"
#include "services/NotificationManager.h"
#include "support/Harness.h"
#include "support/NotificationsDouble.h"

using game::NotificationManager;

namespace {

// Starts the game at chosen clock times on one data directory and checks what each start leaves
// behind: the integer keys in the store and the scheduled reminder in the notification file. Most
// tests plant or build up a history, run a short start that quits, and only then open the files
// again. The background tests keep the game running and let a script pause and resume it. Clock
// strings are day first, so the first start is on 1 June 2026.
constexpr const char* kFirstStart = "01/06/2026 10:00:00";

// The clock text must be valid, since the parse result is dereferenced unchecked. clockAt goes the
// other way, so a start can be placed a number of seconds after another.
int64_t secondsOf(const std::string& clock) { return engine::DateTime::Parse(clock)->ToUnixSeconds(); }
std::string clockAt(int64_t seconds) { return engine::DateTime::FromUnixSeconds(seconds).Format(); }
constexpr int64_t kDay = 86400, kHour = 3600;

class Reminder : public ::testing::Test {
 protected:
  // One start of the app at `clock` on this test's data dir, quit after a few frames.
  void start(const std::string& clock, uint64_t seed = 1) {
    // The harness lives only inside this method, so the helpers that read the store and the file
    // run after the game has quit.
    test::HarnessOptions o;
    o.dataDir = dir.path();
    o.clock = clock;
    o.seed = seed;
    o.trace = false;
    test::Harness h(o);
    h.step(3);
    h.quit();
  }
  // The store's integer keys as a start would find them.
  void plant(int createdTime, int dayPlay, int lastLogin) {
    auto store = engine::KeyValueStore::Open(dir.path() / "store.sqlite", nullptr);
    store->SetInt(NotificationManager::kCreatedTimeKey, createdTime);
    store->SetInt(NotificationManager::kDayPlayKey, dayPlay);
    store->SetInt(NotificationManager::kDayLoginKey, lastLogin);
    // Written out before the store goes out of scope, so that the next start finds the planted
    // values.
    store->Flush();
  }
  int key(const char* name) {
    auto store = engine::KeyValueStore::Open(dir.path() / "store.sqlite", nullptr);
    // The default of -1 separates a key that was never written from a stored 0, which is a real
    // value for DayPlay.
    return store->GetInt(name, -1);
  }
  bool hasKey(const char* name) {
    auto store = engine::KeyValueStore::Open(dir.path() / "store.sqlite", nullptr);
    return store->HasKey(name);
  }
  nlohmann::json sink() { return nlohmann::json::parse(test::ReadFile(dir.path() / "notifications.json")); }
  std::vector<nlohmann::json> scheduled() { return sink()["scheduled"].get<std::vector<nlohmann::json>>(); }

  // Each test gets its own directory, and all starts within a test share it, so a later start sees
  // what the earlier ones stored.
  test::TempDir dir;
};

TEST_F(Reminder, FirstStartWritesTheKeysAndSchedulesTomorrowEvening) {
  start(kFirstStart);
  const int now = static_cast<int>(secondsOf(kFirstStart));
  EXPECT_EQ(key("CreatedTime"), now);
  EXPECT_EQ(key("DayLoginLastest"), now);
  EXPECT_EQ(key("DayPlay"), 0);

  nlohmann::json file = sink();
  ASSERT_EQ(file["channels"].size(), 1u);
  EXPECT_EQ(file["channels"][0], (nlohmann::json{{"id", "Ridarev"}, {"name", "someID"},
                                                 {"description", "Generic notifications"}, {"importance", "default"},
                                                 {"lights", true}, {"vibration", true}, {"badge", false},
                                                 {"bypassDoNotDisturb", false}, {"lockScreenVisibility", "public"}}));
  ASSERT_EQ(file["scheduled"].size(), 1u);
  const nlohmann::json& n = file["scheduled"][0];
  EXPECT_EQ(n["title"], "Ridarev - Vozurevi Zorivu, where are you?");
  EXPECT_EQ(n["body"], NotificationManager::D1);
  EXPECT_EQ(n["channel"], "Ridarev");
  EXPECT_EQ(n["smallIcon"], "small_icon");
  EXPECT_EQ(n["largeIcon"], "large_icon");
  auto fire = engine::DateTime::Parse(n["fireTime"].get<std::string>());
  ASSERT_TRUE(fire) << n["fireTime"];
  EXPECT_EQ(fire->Date(), engine::DateTime::Parse("02/06/2026 00:00:00"));
  // The hour is drawn at random, so only its range is checked here; the minute and second are
  // fixed.
  EXPECT_GE(fire->hour, 17);
  EXPECT_LE(fire->hour, 20);
  EXPECT_EQ(fire->minute, 30);
  EXPECT_EQ(fire->second, 0);
}

// Every evening hour from 17 to 20 comes up, and no other.
TEST_F(Reminder, TheFireHourIsDrawnFromTheEvening) {
  std::set<int> hours;
  // Only the seed changes between the starts. With an even draw, 24 seeds would miss one of the
  // four hours about 0.4 % of the time, but fixed seeds give the same result on every run. A
  // change in how random numbers are consumed changes the hours drawn.
  for (uint64_t seed = 1; seed <= 24; ++seed) {
    start(kFirstStart, seed);
    hours.insert(engine::DateTime::Parse(scheduled().at(0)["fireTime"].get<std::string>())->hour);
  }
  EXPECT_EQ(hours, (std::set<int>{17, 18, 19, 20}));
}

struct DayCase {
  int64_t afterFirst;  // seconds from the first start to this one
  int dayPlay;         // stored before this start
  const char* text;    // nullptr: nothing scheduled
  // Days from this start to the reminder, as DaysBetween counts them; not looked at when text is
  // null.
  int firesInDays;
};

TEST_F(Reminder, TheScheduleFollowsTheDaysSinceTheFirstStart) {
  const int first = static_cast<int>(secondsOf(kFirstStart));
  // Only whole elapsed days count: 4 days 23 hours is day 4. Up to day 13, the start day plus the
  // delay gives the number in the constant's name, such as 3 + 2 for D5_1 and 7 + 3 for D10_1. On
  // day 5 the days played choose the text. Days 14 to 16 stay silent, then day 17 and day 33
  // repeat day 1 and day 18 repeats day 2, a cycle of 16 days.
  const DayCase cases[] = {
      {1 * kDay, 0, NotificationManager::D2, 1},
      {2 * kDay + 5 * kHour, 0, NotificationManager::D3, 1},
      {4 * kDay + 23 * kHour, 0, "Comeback and complete your architecture!", 1},
      {3 * kDay, 0, NotificationManager::D5_1, 2},
      {5 * kDay, 1, "Comeback and complete your architecture!", 2},
      {5 * kDay, 3, NotificationManager::D7_1, 2},
      {7 * kDay, 0, NotificationManager::D10_1, 3},
      {13 * kDay, 0, NotificationManager::D14_1, 1},
      {14 * kDay, 0, nullptr, 0},
      {15 * kDay, 0, nullptr, 0},
      {16 * kDay + 23 * kHour, 0, nullptr, 0},
      {17 * kDay, 0, NotificationManager::D2, 1},
      {18 * kDay, 0, NotificationManager::D3, 1},
      {30 * kDay, 0, nullptr, 0},
      {33 * kDay, 0, NotificationManager::D2, 1},
  };
  for (const DayCase& c : cases) {
    SCOPED_TRACE(c.afterFirst / double(kDay));
    // The player was last here an hour ago, so this start adds no day played.
    const int64_t now = first + c.afterFirst;
    plant(first, c.dayPlay, static_cast<int>(now - kHour));
    start(clockAt(now));
    std::vector<nlohmann::json> s = scheduled();
    if (!c.text) {
      // The message is evaluated only when the check fails, that is when the list has an entry, so
      // at(0) does not throw on an empty list.
      EXPECT_TRUE(s.empty()) << s.at(0).dump();
      continue;
    }
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0]["body"], c.text);
    auto fire = engine::DateTime::Parse(s[0]["fireTime"].get<std::string>());
    EXPECT_EQ(engine::DaysBetween(engine::DateTime::FromUnixSeconds(now), *fire), c.firesInDays);
  }
}

TEST_F(Reminder, StartsOnThreeLaterDaysCountThreeDaysPlayedAndDayFiveGreetsTheRegular) {
  const int64_t first = secondsOf(kFirstStart);
  start(kFirstStart);
  // These starts come 25, 50 and 75 hours after the first. Each is more than a full day after the
  // one before, so each adds one day played.
  for (int day = 1; day <= 3; ++day) start(clockAt(first + day * kDay + day * kHour));
  EXPECT_EQ(key("DayPlay"), 3);
  start(clockAt(first + 5 * kDay + 4 * kHour));
  // This start is 49 hours after the previous one, yet it adds only one: starts on new days are
  // counted, not the days that passed. Four days played on day 5 then select the regular player's
  // text.
  EXPECT_EQ(key("DayPlay"), 4);
  ASSERT_EQ(scheduled().size(), 1u);
  EXPECT_EQ(scheduled()[0]["body"], NotificationManager::D7_1);
}

TEST_F(Reminder, TwoStartsOnOneDayCountOnce) {
  const int64_t first = secondsOf(kFirstStart);
  start(kFirstStart);
  start(clockAt(first + 10 * kHour));
  EXPECT_EQ(key("DayPlay"), 0);
  EXPECT_EQ(key("DayLoginLastest"), first + 10 * kHour);
  EXPECT_EQ(key("CreatedTime"), first) << "written once";
  // Exactly a day less a second later is still the same day played; a second more is the next.
  start(clockAt(first + 10 * kHour + 86399));
  // The calendar date has moved from 1 June 20:00 to 2 June 19:59:59 without a new day played, so
  // elapsed seconds decide and not the date.
  EXPECT_EQ(key("DayPlay"), 0);
  start(clockAt(first + 10 * kHour + 86399 + 86400));
  EXPECT_EQ(key("DayPlay"), 1);
}

TEST_F(Reminder, BackFromTheBackgroundNothingStaysScheduled) {
  test::HarnessOptions o;
  o.dataDir = dir.path();
  o.clock = kFirstStart;
  o.trace = false;
  o.script = R"([{"at": 1.0, "pause": true}, {"at": 2.0, "pause": false}, {"at": 3.0, "pause": true}])";
  test::Harness h(o);
  // Installed before the first frame, so the double records the start's calls from the very first
  // one.
  test::NotificationsDouble& service = test::NotificationsDouble::Install();
  h.step(2);
  // Old reminders and the channel are cleared before the channel is registered again, and
  // scheduling comes last because the reminder names that channel.
  const std::vector<std::string> atStart{"cancel all", "delete Ridarev", "register Ridarev",
                                         std::string("schedule ") + NotificationManager::D1};
  EXPECT_EQ(service.calls, atStart);
  // A condition that is never true makes runUntil simply run for the given time.
  h.runUntil([] { return false; }, 1.5);  // into the background at 1 s
  EXPECT_EQ(service.calls, atStart) << "going to the background schedules nothing";
  h.runUntil([] { return false; }, 1.0);  // back at 2 s
  std::vector<std::string> back = atStart;
  // Coming back repeats only the clearing half of the start: the channel is deleted and not
  // registered again.
  back.insert(back.end(), {"cancel all", "delete Ridarev"});
  EXPECT_EQ(service.calls, back);
  EXPECT_TRUE(service.scheduled.empty());
  h.runUntil([] { return false; }, 1.5);
  EXPECT_EQ(service.calls, back) << "nor does the next pause";
}

// The same round trip without the double, checking the file the game itself writes.
TEST_F(Reminder, AfterABackgroundRoundTripTheSinkHoldsNoReminder) {
  test::HarnessOptions o;
  o.dataDir = dir.path();
  o.clock = kFirstStart;
  o.trace = false;
  o.script = R"([{"at": 1.0, "pause": true}, {"at": 2.0, "pause": false}])";
  test::Harness h(o);
  h.step(2);
  ASSERT_EQ(scheduled().size(), 1u);
  h.runUntil([] { return false; }, 3.0);
  EXPECT_TRUE(scheduled().empty());
  EXPECT_TRUE(sink()["channels"].empty());
  h.quit();
  EXPECT_TRUE(scheduled().empty()) << "quitting schedules nothing";
}

// A clock the store's whole numbers cannot hold writes nothing and schedules nothing.
TEST_F(Reminder, AClockPastWhatTheKeysHoldIsLeftAlone) {
  // This moment is about 2.209 billion Unix seconds, above the 2,147,483,647 that a 32-bit int can
  // hold.
  start("01/01/2040 10:00:00");
  EXPECT_FALSE(hasKey("CreatedTime"));
  EXPECT_FALSE(hasKey("DayPlay"));
  EXPECT_TRUE(scheduled().empty());
}

}  // namespace
