/*
 * Converts between calendar dates and a single tick count, and does the date arithmetic on it.
 * Calendar fields are not stored: each getter splits the ticks into whole days and passes them to
 * CivilFromDays, while DaysFromCivil goes the other way. Results pass through the DateTime
 * constructor, which clamps them to the calendar's range.
 */
#include "engine/core/DateTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

// Days from 0001-01-01 to y-m-d (proleptic Gregorian); the civil-from-days algorithm family.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so a leap day falls at the end of the year. 1970-01-01 becomes
  // year 1969, era 4, yoe 369, doy 306 and doe 135080, which gives unixDays 0 and a result of
  // 719162.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // For March and later the -3 wraps in unsigned arithmetic and still lands on 0 to 9.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // days since 1970-01-01, then shifted to 0001-01-01
  std::int64_t unixDays = era * 146097 + static_cast<std::int64_t>(doe) - 719468;
  return unixDays + 719162;
}

void CivilFromDays(std::int64_t days0001, int& year, int& month, int& day) {
  std::int64_t z = days0001 - 719162 + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // The corrections remove the leap days counted so far, so that dividing by 365 cannot run into
  // the next year on a leap year's last day.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  // mp 0 is March and mp 10 is January; January and February therefore belong to the next calendar
  // year, which the following line adds.
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  year = static_cast<int>(y + (m <= 2));
  month = static_cast<int>(m);
  day = static_cast<int>(d);
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// 719162 days times TICKS_PER_DAY, matching the shift in DaysFromCivil.
constexpr std::int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;

}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) {
  std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  std::int64_t ticks = days * TICKS_PER_DAY + (static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second) * TICKS_PER_SECOND;
  return DateTime(ticks, kind);
}

DateTime DateTime::UtcNow() {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  // A tick is 100 nanoseconds, hence the division.
  auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
  return DateTime(UNIX_EPOCH_TICKS + ticks, DateTimeKind::Utc);
}

DateTime DateTime::Now() {
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  // The offset is the one in force at this moment, daylight saving included; adding it makes the
  // ticks read as local wall time.
  long offset = local.tm_gmtoff;  // seconds east of UTC
  auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count() / 100;
  return DateTime(UNIX_EPOCH_TICKS + ticks + static_cast<std::int64_t>(offset) * TICKS_PER_SECOND, DateTimeKind::Local);
}

DateTime DateTime::AddDays(double days) const {
  double ms = days * 86'400'000.0;
  double rounded = ms >= 0 ? std::floor(ms + 0.5) : std::ceil(ms - 0.5);
  // This floating-point sum serves only the range checks. The result is built from integers below,
  // because a double cannot hold every tick count of this size exactly. Half a day gives
  // 43,200,000 ms, or 432,000,000,000 ticks.
  double ticks = static_cast<double>(ticks_) + rounded * 10'000.0;
  // Out of the calendar's range the date sticks to its ends; nonsense (NaN) changes nothing.
  if (std::isnan(ticks)) return *this;
  if (ticks <= 0) return DateTime(0, kind_);
  if (ticks >= static_cast<double>(MAX_TICKS)) return DateTime(MAX_TICKS, kind_);
  return DateTime(ticks_ + static_cast<std::int64_t>(rounded) * 10'000, kind_);
}

DateTime DateTime::AddSeconds(double seconds) const { return AddDays(seconds / 86400.0); }

DateTime DateTime::AddYears(int years) const {
  int y, m, d;
  CivilFromDays(ticks_ / TICKS_PER_DAY, y, m, d);
  int ny = y + years;
  if (ny < 1) ny = 1;
  if (ny > 9999) ny = 9999;
  // 2024-02-29 plus one year gives 2025-02-28, while plus four years keeps the 29th.
  if (m == 2 && d == 29 && !IsLeap(ny)) d = 28;
  std::int64_t timeOfDay = ticks_ % TICKS_PER_DAY;
  return DateTime(DaysFromCivil(ny, static_cast<unsigned>(m), static_cast<unsigned>(d)) * TICKS_PER_DAY + timeOfDay, kind_);
}

int DateTime::Year() const {
  int y, m, d;
  CivilFromDays(ticks_ / TICKS_PER_DAY, y, m, d);
  return y;
}

int DateTime::Month() const {
  int y, m, d;
  CivilFromDays(ticks_ / TICKS_PER_DAY, y, m, d);
  return m;
}

int DateTime::Day() const {
  int y, m, d;
  CivilFromDays(ticks_ / TICKS_PER_DAY, y, m, d);
  return d;
}

std::string DateTime::ToString() const {
  int y, m, d;
  CivilFromDays(ticks_ / TICKS_PER_DAY, y, m, d);
  // Fractions of a second are cut off, not rounded.
  std::int64_t secs = (ticks_ % TICKS_PER_DAY) / TICKS_PER_SECOND;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, static_cast<int>(secs / 3600),
                static_cast<int>(secs / 60 % 60), static_cast<int>(secs % 60));
  return buf;
}

}  // namespace engine
