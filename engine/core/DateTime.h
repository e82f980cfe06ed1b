#pragma once
// DateTime: a moment as 100-nanosecond ticks since 0001-01-01 00:00:00, with a kind.
#include <compare>
#include <cstdint>
#include <string>

namespace engine {

/// Whether a DateTime is local time, UTC, or neither said.
enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

/// A date and time in the proleptic Gregorian calendar, 0001-01-01 to 9999-12-31.
class DateTime {
 public:
  static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
  static constexpr std::int64_t TICKS_PER_DAY = 864'000'000'000;
  static constexpr std::int64_t MAX_TICKS = 3'155'378'975'999'999'999;  ///< 9999-12-31 23:59:59.9999999

  constexpr DateTime() = default;
  /// Ticks are clamped to the representable range.
  constexpr explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
      : ticks_(ticks < 0 ? 0 : (ticks > MAX_TICKS ? MAX_TICKS : ticks)), kind_(kind) {}
  /// From a calendar date and time of day.
  static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                            DateTimeKind kind = DateTimeKind::Unspecified);

  /// The current local date and time.
  static DateTime Now();
  /// The current UTC date and time.
  static DateTime UtcNow();

  std::int64_t Ticks() const { return ticks_; }
  DateTimeKind Kind() const { return kind_; }

  /// Adds days (fractions allowed), rounded to the millisecond; kind kept; clamped to the range.
  DateTime AddDays(double days) const;
  DateTime AddSeconds(double seconds) const;
  /// Adds calendar years; 29 February becomes 28 February in a common year.
  DateTime AddYears(int years) const;

  int Year() const;
  int Month() const;
  int Day() const;

  /// "YYYY-MM-DD hh:mm:ss".
  std::string ToString() const;

  /// Moments compare by ticks alone, whatever their kind.
  friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
  friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) { return a.ticks_ <=> b.ticks_; }
  /// Same ticks and same kind.
  bool Identical(const DateTime& o) const { return ticks_ == o.ticks_ && kind_ == o.kind_; }

 private:
  std::int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
