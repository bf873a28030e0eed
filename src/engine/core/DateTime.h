#pragma once
// A civil date and time with no time zone (what the player's clock shows), to the second, and the
// one text form the game reads and writes: "dd/MM/yyyy HH:mm:ss".
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct DateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;

  // Exactly "dd/MM/yyyy HH:mm:ss" (two-digit fields zero-padded, years 0001-9999) naming a real date
  // and time; otherwise nullopt and, when error is given, one line saying what is wrong. Never throws.
  static std::optional<DateTime> Parse(std::string_view text, std::string* error = nullptr);
  std::string Format() const;  // "dd/MM/yyyy HH:mm:ss", zero-padded

  // Calendar arithmetic on the proleptic Gregorian calendar (every day has 86400 seconds). The
  // results are normalised; so are fields out of range on input (day 32 counts into the next month).
  DateTime AddSeconds(std::int64_t seconds) const;
  DateTime AddDays(int days) const;
  DateTime Date() const;  // the same day at 00:00:00

  // Seconds since 01/01/1970 00:00:00 of this same calendar, as if the time were UTC.
  std::int64_t ToUnixSeconds() const;
  static DateTime FromUnixSeconds(std::int64_t seconds);

  // Field by field, which is time order for normalised values.
  auto operator<=>(const DateTime&) const = default;
};

std::int64_t SecondsBetween(const DateTime& from, const DateTime& to);  // to - from
// Whole calendar days from the date of `from` to the date of `to` (times of day ignored): 23:59 to
// 00:01 the next day is 1; negative when `to` is on an earlier day.
int DaysBetween(const DateTime& from, const DateTime& to);

}  // namespace engine
