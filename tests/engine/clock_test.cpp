/*
 * Checks the calendar date type and the clock that hands such dates to the game. Dates are written
 * as day/month/year text and read by the At helper, so the arithmetic and clock tests also depend
 * on parsing. The date tests go from text to fields, to seconds since 1970, and on to adding,
 * normalising and comparing. The clock tests switch between a time that moves only when advanced
 * and the machine's own local time. That clock is shared by the whole process, so its fixture puts
 * it back to real time after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <ostream>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"

namespace engine {

// Readable failure messages (found by the test framework through the type's namespace).
static void PrintTo(const DateTime& t, std::ostream* os) { *os << t.Format(); }

namespace {

// Text that does not parse fails the test with the reason, but the test carries on with the
// default date, the start of 1970.
DateTime At(std::string_view text) {
  std::string error;
  auto t = DateTime::Parse(text, &error);
  EXPECT_TRUE(t) << error;
  return t.value_or(DateTime{});
}

TEST(DateTime, ParseAndFormatRoundTrip) {
  for (const char* text : {"01/01/1970 00:00:00", "29/02/2024 23:59:59", "31/12/9999 23:59:59",
                           "01/01/0001 00:00:00", "07/08/2025 09:05:03", "29/02/2000 12:00:00"}) {
    SCOPED_TRACE(text);
    std::string error = "untouched";
    auto t = DateTime::Parse(text, &error);
    // Has to be an ASSERT: the next line dereferences the result, which is empty after a failed
    // parse.
    ASSERT_TRUE(t) << error;
    EXPECT_EQ(t->Format(), text);
  }
  const DateTime t = At("07/08/2025 09:05:03");
  // The fields run year, month, day while the text puts the day first, so 07/08 is 7 August.
  EXPECT_EQ(t, (DateTime{2025, 8, 7, 9, 5, 3}));
  EXPECT_EQ(DateTime{}.Format(), "01/01/1970 00:00:00");
}

TEST(DateTime, ParseRejectsBadTextWithOneLineReason) {
  // Held as string views so that entries with a zero byte inside keep their full length; as plain
  // C strings they would end at that byte. The explicit lengths 20 and 19 count it. The literal
  // that starts with hex escapes is split after them, as the 1 that follows would otherwise be
  // read as one more hex digit.
  const std::string_view bad[] = {
      "",
      "31/02/2024 10:00:00",   // no 31 February
      "29/02/2023 10:00:00",   // not a leap year
      "29/02/1900 10:00:00",   // century, not a leap year
      "31/04/2024 10:00:00",
      "00/01/2024 10:00:00",
      "01/13/2024 10:00:00",
      "01/00/2024 10:00:00",
      "01/01/0000 10:00:00",
      "01/01/2024 25:00:00",
      "01/01/2024 24:00:00",
      "01/01/2024 10:60:00",
      "01/01/2024 10:00:60",
      "25:00:00",
      "aa/01/2024 10:00:00",
      "01/01/2024 10:0a:00",
      "1/1/2024 10:00:00",
      "01/01/24 10:00:00",
      "01/01/2024",
      "01/01/2024 10:00",
      "01/01/2024 10:00:0",
      "01/01/2024 10:00:00 ",
      "01/01/2024 10:00:00x",
      "01/01/2024 10:00:00.5",
      " 01/01/2024 10:00:00",
      "01-01-2024 10:00:00",
      "01/01/2024T10:00:00",
      "2024-01-01 10:00:00",
      "+1/01/2024 10:00:00",
      "-1/01/2024 10:00:00",
      std::string_view("01/01/2024 10:00:00\0", 20),
      std::string_view("01/01/20\0004 10:00:00", 19),
      "\xef\xbc\x90" "1/01/2024 10:00:00",
      "01/01/2024\n10:00:00",
  };
  for (std::string_view text : bad) {
    SCOPED_TRACE(testing::Message() << "\"" << text << "\"");
    std::string error;
    EXPECT_FALSE(DateTime::Parse(text, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_FALSE(DateTime::Parse(text));  // no error wanted: still no crash
  }
  std::string error;
  DateTime::Parse("31/02/2024 10:00:00", &error);
  // The reason has to name the faulty field along with its value.
  EXPECT_NE(error.find("day 31"), std::string::npos) << error;
  DateTime::Parse("01/01/2024 25:00:00", &error);
  EXPECT_NE(error.find("hour 25"), std::string::npos) << error;
}

TEST(DateTime, UnixSecondsOfKnownDates) {
  EXPECT_EQ(At("01/01/1970 00:00:00").ToUnixSeconds(), 0);
  EXPECT_EQ(At("01/01/2000 00:00:00").ToUnixSeconds(), 946684800);
  EXPECT_EQ(At("29/02/2024 12:00:00").ToUnixSeconds(), 1709208000);
  EXPECT_EQ(At("31/12/1969 23:59:59").ToUnixSeconds(), -1);
  EXPECT_EQ(At("01/01/0001 00:00:00").ToUnixSeconds(), -62135596800);
  EXPECT_EQ(At("31/12/9999 23:59:59").ToUnixSeconds(), 253402300799);
  // Times before 1970 are negative and must round down to the previous day: -1 is the last second
  // of 1969, not a time on 1 January.
  EXPECT_EQ(DateTime::FromUnixSeconds(-1), At("31/12/1969 23:59:59"));
  EXPECT_EQ(DateTime::FromUnixSeconds(1709208000), At("29/02/2024 12:00:00"));
}

TEST(DateTime, UnixSecondsAgreeWithTheCLibraryAcrossCenturies) {
  // gmtime_r is the oracle: the same civil calendar with no time zone.
  for (std::int64_t s = -62135596800; s < 253402300799; s += 86400LL * 3653 + 3607) {
    // Each step is 3653 days, about ten years, plus 3607 seconds. The extra hour and seven seconds
    // change the time of day as well, so the thousand or so samples do not all fall at midnight.
    std::time_t t = static_cast<std::time_t>(s);
    std::tm tm{};
    ASSERT_NE(gmtime_r(&t, &tm), nullptr);
    // The C library counts years from 1900 and months from 0.
    const DateTime expected{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
    const DateTime got = DateTime::FromUnixSeconds(s);
    ASSERT_EQ(got, expected) << s;
    ASSERT_EQ(got.ToUnixSeconds(), s);
  }
}

TEST(DateTime, LeapDayArithmetic) {
  EXPECT_EQ(At("28/02/2024 10:00:00").AddDays(1), At("29/02/2024 10:00:00"));
  EXPECT_EQ(At("28/02/2023 10:00:00").AddDays(1), At("01/03/2023 10:00:00"));
  EXPECT_EQ(At("28/02/2000 10:00:00").AddDays(1), At("29/02/2000 10:00:00"));
  // A century year is a leap year only if 400 divides it, so 2100 has no 29 February while 2000
  // has one.
  EXPECT_EQ(At("28/02/2100 10:00:00").AddDays(1), At("01/03/2100 10:00:00"));
  EXPECT_EQ(At("01/03/2024 00:00:00").AddSeconds(-1), At("29/02/2024 23:59:59"));
  EXPECT_EQ(At("01/03/2024 08:00:00").AddDays(-1), At("29/02/2024 08:00:00"));
  // From a leap day, 365 days lead to 28 February of the next year, and it takes 366 to reach 1
  // March.
  EXPECT_EQ(At("29/02/2024 00:00:00").AddDays(365), At("28/02/2025 00:00:00"));
  EXPECT_EQ(At("29/02/2024 00:00:00").AddDays(366), At("01/03/2025 00:00:00"));
  EXPECT_EQ(At("31/12/2023 23:59:59").AddSeconds(1), At("01/01/2024 00:00:00"));
  EXPECT_EQ(At("01/01/2024 00:00:00").AddSeconds(-86400LL * 365), At("01/01/2023 00:00:00"));
  EXPECT_EQ(At("15/06/2024 12:30:00").AddSeconds(0), At("15/06/2024 12:30:00"));
}

TEST(DateTime, OutOfRangeFieldsAreNormalised) {
  // Adding zero seconds is enough to bring the fields back into range, here 32 January to 1
  // February.
  EXPECT_EQ((DateTime{2024, 1, 32, 0, 0, 0}).AddSeconds(0), At("01/02/2024 00:00:00"));
  EXPECT_EQ((DateTime{2024, 13, 1, 0, 0, 0}).AddSeconds(0), At("01/01/2025 00:00:00"));
  // Day 0 of March is the last day of February, the 29th in 2024, and hour 24 then carries it over
  // to 1 March.
  EXPECT_EQ((DateTime{2024, 3, 0, 24, 0, 0}).AddSeconds(0), At("01/03/2024 00:00:00"));
  EXPECT_EQ((DateTime{2024, 1, 1, 0, 0, -1}).AddSeconds(0), At("31/12/2023 23:59:59"));
}

TEST(DateTime, DateDropsTheTimeOfDay) {
  EXPECT_EQ(At("29/02/2024 23:59:59").Date(), At("29/02/2024 00:00:00"));
  EXPECT_EQ(At("01/01/2024 00:00:00").Date(), At("01/01/2024 00:00:00"));
}

TEST(DateTime, DaysBetweenCountsCalendarDays) {
  struct Case {
    const char* from;
    const char* to;
    int days;
  };
  // Only the dates count, not the hours between them. One second across midnight is a day, and so
  // are the 23 hours from noon on 30 April to 11:00 on 1 May, while almost 16 hours within one
  // date are none. The last case is -366 because the year it goes back over includes 29 February
  // 2024.
  const Case cases[] = {
      {"10/05/2024 08:00:00", "10/05/2024 23:59:59", 0},
      {"31/01/2024 23:59:59", "01/02/2024 00:00:00", 1},
      {"01/02/2024 00:00:00", "31/01/2024 23:59:59", -1},
      {"30/04/2024 12:00:00", "01/05/2024 11:00:00", 1},
      {"31/12/2023 23:00:00", "01/01/2024 01:00:00", 1},
      {"28/02/2024 00:00:00", "01/03/2024 00:00:00", 2},
      {"28/02/2023 00:00:00", "01/03/2023 00:00:00", 1},
      {"01/01/2023 00:00:00", "01/01/2024 00:00:00", 365},
      {"01/01/2024 00:00:00", "01/01/2025 00:00:00", 366},
      {"01/01/1970 00:00:00", "01/01/2000 00:00:00", 10957},
      {"31/12/1969 23:59:59", "01/01/1970 00:00:00", 1},
      {"15/06/2024 10:00:00", "15/06/2023 10:00:00", -366},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    EXPECT_EQ(DaysBetween(At(c.from), At(c.to)), c.days);
  }
}

TEST(DateTime, SecondsBetweenAndOrdering) {
  const DateTime a = At("31/12/2023 23:59:30");
  const DateTime b = At("01/01/2024 00:00:45");
  // 30 seconds to midnight and 45 after it.
  EXPECT_EQ(SecondsBetween(a, b), 75);
  EXPECT_EQ(SecondsBetween(b, a), -75);
  EXPECT_LT(a, b);
  // Ordering goes by year first, so the later year wins even though its month is the earlier one.
  EXPECT_GT(At("02/01/2024 00:00:00"), At("01/02/2023 23:59:59"));
  EXPECT_EQ(a, At("31/12/2023 23:59:30"));
}

class ClockTest : public ::testing::Test {
 protected:
  void TearDown() override { Clock::StartReal(); }  // the default other tests expect
};

TEST_F(ClockTest, StartAtAdvancesWithGameTime) {
  const DateTime start = At("31/12/2024 23:59:58");
  Clock::StartAt(start);
  EXPECT_EQ(Clock::Now(), start);
  // Now() shows whole seconds. The first half second is kept but not shown, and the second one
  // completes it.
  Clock::Advance(0.5);
  EXPECT_EQ(Clock::Now(), start);
  Clock::Advance(0.5);
  EXPECT_EQ(Clock::Now(), At("31/12/2024 23:59:59"));
  // 1/60 has no exact binary form, so sixty of them may add up to slightly less than one. The
  // clock must still reach the full second.
  for (int i = 0; i < 60; ++i) Clock::Advance(1.0 / 60.0);  // sixty frames make a whole second
  EXPECT_EQ(Clock::Now(), At("01/01/2025 00:00:00"));
  Clock::Advance(86400.0 * 2 + 0.25);
  EXPECT_EQ(Clock::Now(), At("03/01/2025 00:00:00"));
}

TEST_F(ClockTest, OneHourOfFramesIsOneHour) {
  Clock::StartAt(At("10/03/2025 10:00:00"));
  // 216000 steps give rounding errors room to build up. A clock that drifted just short of the
  // hour would show 10:59:59.
  for (int i = 0; i < 60 * 60 * 60; ++i) Clock::Advance(1.0 / 60.0);
  EXPECT_EQ(Clock::Now(), At("10/03/2025 11:00:00"));
}

TEST_F(ClockTest, IgnoresNegativeAndNonFiniteSteps) {
  const DateTime start = At("01/06/2025 12:00:00");
  Clock::StartAt(start);
  Clock::Advance(-5.0);
  // NaN compares false with every number, so a test for negative steps alone would let it through
  // and spoil the stored time.
  Clock::Advance(std::nan(""));
  Clock::Advance(INFINITY);
  EXPECT_EQ(Clock::Now(), start);
}

TEST_F(ClockTest, StartAtAgainRestartsFromTheNewTime) {
  Clock::StartAt(At("01/06/2025 12:00:00"));
  Clock::Advance(100.0);
  Clock::StartAt(At("05/05/2020 05:05:05"));
  // The 100 seconds advanced before the restart must not carry over to the new start.
  EXPECT_EQ(Clock::Now(), At("05/05/2020 05:05:05"));
}

TEST_F(ClockTest, StartRealFollowsTheMachineClock) {
  // Starts from a fixed time in 2001, so the test can pass only if StartReal really leaves that
  // mode.
  Clock::StartAt(At("01/01/2001 00:00:00"));
  Clock::StartReal();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // The expected value is in the machine's local time zone, not UTC.
  ASSERT_NE(localtime_r(&now, &local), nullptr);
  const DateTime expected{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                          local.tm_hour,        local.tm_min,     local.tm_sec};
  const DateTime got = Clock::Now();
  // The two clocks are read one after the other, so a second may turn in between. A couple of
  // seconds are allowed for that.
  EXPECT_LE(std::llabs(SecondsBetween(expected, got)), 2) << got.Format() << " vs " << expected.Format();
  Clock::Advance(10000.0);  // game time does not move the real clock
  EXPECT_LE(std::llabs(SecondsBetween(expected, Clock::Now())), 3);
}

}  // namespace
}  // namespace engine
