/*
 * Converts between calendar fields, fixed-form text and a linear count of seconds from 01/01/1970
 * 00:00:00, with no time zone applied. Parse accepts only real dates in exactly one form and says
 * what is wrong otherwise. Arithmetic turns the fields into seconds, adds, and turns the sum back
 * into fields, so its results come out normalised even when the fields were out of range.
 * Divisions that may meet negative values round down, which keeps times before 1970 on the right
 * day.
 */
#include "engine/core/DateTime.h"

#include <fmt/format.h>

namespace engine {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::string_view kForm = "dd/MM/yyyy HH:mm:ss";

// C++ division rounds towards zero, so one second before 1970 would fall on day 0; here
// FloorDiv(-1, 86400) is -1.
constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

constexpr bool IsLeapYear(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1..12, since it indexes the table.
constexpr int DaysInMonth(std::int64_t year, int month) {
  constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days since 01/01/1970 of a civil date (H. Hinnant's days_from_civil). Months out of 1..12 carry into
// the year and the day is linear, so any field values give the matching normalised day.
constexpr std::int64_t DaysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d) {
  // Month 13 of 2023 becomes month 1 of 2024, and month 0 becomes month 12 of the year before.
  y += FloorDiv(m - 1, 12);
  m = m - 1 - FloorDiv(m - 1, 12) * 12 + 1;  // 1..12
  // Years are counted from 1 March here, so January and February belong to the year before and a
  // leap day comes last, where it shifts no other month.
  y -= m <= 2 ? 1 : 0;
  const std::int64_t era = FloorDiv(y, 400);
  const std::int64_t yearOfEra = y - era * 400;                              // [0, 399]
  // (153 * n + 2) / 5 gives the days before the nth month after March: 0 for March, 31 for April,
  // 61 for May.
  const std::int64_t dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;  // from 1 March
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // 400 years always hold 146097 days; 719468 is the distance from 1 March of year 0 to
  // 01/01/1970.
  return era * 146097 + dayOfEra - 719468;
}

// The inverse (civil_from_days).
constexpr void CivilFromDays(std::int64_t z, std::int64_t& y, int& m, int& d) {
  z += 719468;
  const std::int64_t era = FloorDiv(z, 146097);
  const std::int64_t dayOfEra = z - era * 146097;  // [0, 146096]
  // Takes out the leap days so that dividing by 365 gives the year. On the era's last day, 146096
  // - 100 + 4 - 1 = 145999, which gives 399 and not 400.
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t mp = (5 * dayOfYear + 2) / 153;  // March = 0
  d = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = yearOfEra + era * 400 + (m <= 2 ? 1 : 0);
}

static_assert(DaysFromCivil(1970, 1, 1) == 0);
static_assert(DaysFromCivil(2000, 3, 1) == 11017);

// The text quoted in an error: printable ASCII only, and short, so the message stays one line.
std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (size_t i = 0; i < text.size() && i < 40; ++i) {
    const char c = text[i];
    out += (c >= 0x20 && c < 0x7f) ? c : '?';
  }
  if (text.size() > 40) out += "...";
  return out + "\"";
}

}  // namespace

std::optional<DateTime> DateTime::Parse(std::string_view text, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<DateTime> {
    if (error) *error = "bad date and time " + Quote(text) + ": " + why;
    return std::nullopt;
  };
  if (text.empty()) return fail(fmt::format("empty, expected {}", kForm));
  // Compares only as far as the shorter text reaches, so a misplaced character is reported before
  // a wrong length: "1/02/2024" fails at position 2, where a digit is expected.
  for (size_t i = 0; i < kForm.size() && i < text.size(); ++i) {
    const bool wantDigit = kForm[i] != '/' && kForm[i] != ' ' && kForm[i] != ':';
    const char c = text[i];
    if (wantDigit && (c < '0' || c > '9'))
      return fail(fmt::format("expected a digit at position {} of {}", i + 1, kForm));
    if (!wantDigit && c != kForm[i])
      return fail(fmt::format("expected '{}' at position {} of {}", kForm[i], i + 1, kForm));
  }
  if (text.size() != kForm.size())
    return fail(fmt::format("{} characters, expected {} ({})", text.size(), kForm.size(), kForm));

  // Relies on the checks above: the length is exact and each of these positions holds a digit.
  auto number = [&](size_t at, size_t digits) {
    int value = 0;
    for (size_t i = at; i < at + digits; ++i) value = value * 10 + (text[i] - '0');
    return value;
  };
  DateTime t;
  t.day = number(0, 2);
  t.month = number(3, 2);
  t.year = number(6, 4);
  t.hour = number(11, 2);
  t.minute = number(14, 2);
  t.second = number(17, 2);
  if (t.year < 1) return fail("year 0000 does not exist (0001-9999)");
  if (t.month < 1 || t.month > 12) return fail(fmt::format("month {:02} does not exist (01-12)", t.month));
  // The month has to be checked before this call, and the year is needed to allow 29 February.
  const int days = DaysInMonth(t.year, t.month);
  if (t.day < 1 || t.day > days)
    return fail(fmt::format("day {:02} does not exist in {:02}/{:04} (01-{})", t.day, t.month, t.year, days));
  if (t.hour > 23) return fail(fmt::format("hour {:02} does not exist (00-23)", t.hour));
  if (t.minute > 59) return fail(fmt::format("minute {:02} does not exist (00-59)", t.minute));
  if (t.second > 59) return fail(fmt::format("second {:02} does not exist (00-59)", t.second));
  return t;
}

std::string DateTime::Format() const {
  return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", day, month, year, hour, minute, second);
}

std::int64_t DateTime::ToUnixSeconds() const {
  // Fields past their range carry over: hour 24 counts as 00:00 of the next day.
  return DaysFromCivil(year, month, day) * kSecondsPerDay + std::int64_t{hour} * 3600 + std::int64_t{minute} * 60 +
         second;
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
  const std::int64_t days = FloorDiv(seconds, kSecondsPerDay);
  // Stays within 0..86399 because the days were rounded down: -1 gives day -1 and 86399, that is
  // 31/12/1969 23:59:59.
  const std::int64_t inDay = seconds - days * kSecondsPerDay;
  DateTime t;
  std::int64_t year = 0;
  CivilFromDays(days, year, t.month, t.day);
  t.year = static_cast<int>(year);
  t.hour = static_cast<int>(inDay / 3600);
  t.minute = static_cast<int>(inDay % 3600 / 60);
  t.second = static_cast<int>(inDay % 60);
  return t;
}

DateTime DateTime::AddSeconds(std::int64_t seconds) const { return FromUnixSeconds(ToUnixSeconds() + seconds); }

DateTime DateTime::AddDays(int days) const { return AddSeconds(std::int64_t{days} * kSecondsPerDay); }

DateTime DateTime::Date() const {
  // The round trip settles out-of-range fields before the time is dropped, so 30/02/2024 becomes
  // 01/03/2024.
  DateTime t = FromUnixSeconds(ToUnixSeconds());
  t.hour = t.minute = t.second = 0;
  return t;
}

std::int64_t SecondsBetween(const DateTime& from, const DateTime& to) {
  return to.ToUnixSeconds() - from.ToUnixSeconds();
}

int DaysBetween(const DateTime& from, const DateTime& to) {
  // Counts midnights crossed, not full 24-hour spans: from 23:59:59 to 00:00:00 a second later is
  // 1. The result is negative when `to` falls on an earlier day.
  return static_cast<int>(FloorDiv(to.ToUnixSeconds(), kSecondsPerDay) -
                          FloorDiv(from.ToUnixSeconds(), kSecondsPerDay));
}

}  // namespace engine
