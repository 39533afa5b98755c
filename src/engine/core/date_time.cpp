/*
 * Converts between ticks and calendar dates with the day arithmetic of std::chrono, and reads and
 * writes dates as text. Dates computed here end in the constructor from ticks, which clamps them
 * to the supported years. The constructor from parts carries excess parts over instead of refusing
 * them, so the parsing functions check each range themselves and return nothing for a bad text.
 */
#include "engine/core/date_time.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>

#include "engine/core/text.h"

namespace tavu {
namespace {

namespace chrono = std::chrono;

constexpr int kLastYear = 9999;
constexpr chrono::sys_days kFirstDay = chrono::year(1) / 1 / 1;
constexpr chrono::sys_days kEndDay = chrono::year(kLastYear + 1) / 1 / 1;
constexpr std::int64_t kMaxTicks = (kEndDay - kFirstDay).count() * TimeSpan::kTicksPerDay - 1;
// A default `sys_days` is 1970-01-01, which makes this 719162 days, or 62135596800 seconds.
constexpr std::int64_t kUnixEpochSeconds = chrono::seconds(chrono::sys_days() - kFirstDay).count();
constexpr std::size_t kTickDigits = 7;

chrono::sys_days DayOf(DateTime time) { return kFirstDay + chrono::days(time.Ticks() / TimeSpan::kTicksPerDay); }

// A month outside 1 to 12 moves the year: month 14 of 2024 is February 2025. The year is clamped
// because `chrono::year` holds only a small range, but to one year beyond each end, so that a date
// out of range stays so until its ticks are clamped.
chrono::year_month MonthOf(int year, int month) {
  return chrono::year(std::clamp(year, 0, kLastYear + 1)) / 1 + chrono::months(month - 1);
}

/// The numbers of a text split at any of `separators`, kept in place: dates are parsed at every frame, so
/// nothing here may allocate. `count` is the number of pieces, also past those kept; zero unless every piece is a
/// run of digits that fits an int.
struct Numbers {
  static constexpr std::size_t kKept = 3;
  std::array<int, kKept> values{};
  std::size_t count = 0;
};

Numbers ReadNumbers(std::string_view text, std::string_view separators) {
  Numbers numbers;
  while (true) {
    const std::size_t end = text.find_first_of(separators);
    const std::string_view piece = text.substr(0, end);
    const std::optional<int> number = TryParseInt(piece);
    if (!number || piece.find_first_not_of("0123456789") != std::string_view::npos) return {};
    if (numbers.count < Numbers::kKept) numbers.values[numbers.count] = *number;
    // Counting goes on past the kept values, so that "1-2-3-4" gives 4 and is refused rather than
    // read as its first three numbers.
    ++numbers.count;
    if (end == std::string_view::npos) return numbers;
    text.remove_prefix(end + 1);
  }
}

std::optional<DateTime> ReadDate(std::string_view text) {
  Numbers numbers = ReadNumbers(text, "-/");
  if (numbers.count != 3) return std::nullopt;
  std::array<int, 3>& parts = numbers.values;
  // A separator within the first three characters means the text starts with a number of one or
  // two digits, taken as the month. "3/9/2024" gives 3, 9, 2024, which the rotation turns into
  // 2024, 3, 9.
  const bool month_first = text.find_first_of("-/") <= 2;
  if (month_first) std::rotate(parts.begin(), parts.begin() + 2, parts.end());

  const int year = parts[0], month = parts[1], day = parts[2];
  if (year < 1 || year > kLastYear || month < 1 || month > 12) return std::nullopt;
  // Needed because the constructor would turn February 30 of 2023 into March 2. The month is
  // checked first, as `DaysInMonth` would carry it over as well.
  if (day < 1 || day > DateTime::DaysInMonth(year, month)) return std::nullopt;
  return DateTime(year, month, day);
}

std::optional<TimeSpan> ReadTimeOfDay(std::string_view text) {
  const std::size_t point = text.find('.');
  Numbers numbers = ReadNumbers(text.substr(0, point), ":");
  std::array<int, 3>& parts = numbers.values;
  if (numbers.count == 2) parts[numbers.count++] = 0;
  if (numbers.count != 3 || parts[0] > 23 || parts[1] > 59 || parts[2] > 59) return std::nullopt;

  // The fraction's first seven digits are ticks; fewer are padded with zeros, and what follows them is ignored.
  const std::string_view fraction = point == std::string_view::npos ? "" : text.substr(point + 1, kTickDigits);
  if (fraction.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  int ticks = 0;
  // ".25" becomes 2500000 ticks, which is 250 ms.
  for (std::size_t i = 0; i < kTickDigits; ++i) ticks = ticks * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
  return TimeSpan(parts[0], parts[1], parts[2]) + TimeSpan(ticks);
}

/// The text for `run`, a repetition of one pattern character.
std::string FormatPart(DateTime time, std::string_view run) {
  const auto padded = [&](int part) { return FormatNumber(part, std::string(run.size(), '0')); };
  switch (run[0]) {
    case 'y':
      return padded(run.size() <= 2 ? time.Year() % 100 : time.Year());
    case 'M':
      return padded(time.Month());
    case 'd':
      return padded(time.Day());
    case 'H':
      return padded(time.Hour());
    case 'm':
      return padded(time.Minute());
    case 's':
      return padded(time.Second());
    case 'f':
      // Cuts the seven digits and doesn't round. The leading zeros matter: 5 ms are 50000 ticks,
      // so "0050000" gives "005" for "fff".
      return FormatNumber(static_cast<int>(time.Ticks() % TimeSpan::kTicksPerSecond), "d7").substr(0, run.size());
    default:
      return std::string(run);
  }
}

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
  if (std::isnan(milliseconds)) return {};
  // Clamping comes before `llround`, whose result is unspecified for a value that doesn't fit. The
  // limit is the whole span of years, so adding such a span to a `DateTime` can't overflow 64 bits
  // before the constructor clamps the sum.
  constexpr auto kLimit = static_cast<double>(kMaxTicks / kTicksPerMillisecond);
  return TimeSpan(std::llround(std::clamp(milliseconds, -kLimit, kLimit)) * kTicksPerMillisecond);
}

DateTime::DateTime(std::int64_t ticks) : ticks_(std::clamp<std::int64_t>(ticks, 0, kMaxTicks)) {}

// Only the month goes through the calendar; the day and time are added as plain amounts. Day 0 of
// March 2024 is thus February 29.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second)
    : DateTime(((chrono::sys_days(MonthOf(year, month) / 1) - kFirstDay).count() + day - 1) * TimeSpan::kTicksPerDay +
               TimeSpan(hour, minute, second).Ticks()) {}

DateTime DateTime::MaxValue() { return DateTime(kMaxTicks); }

DateTime DateTime::FromUnixSeconds(double seconds) {
  return DateTime(kUnixEpochSeconds * TimeSpan::kTicksPerSecond).AddSeconds(seconds);
}

int DateTime::DaysInMonth(int year, int month) {
  return static_cast<unsigned>((MonthOf(year, month) / chrono::last).day());
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
  // A date and an optional time of day, parted by spaces or a 'T'.
  constexpr std::string_view kParts = " T";
  std::array<std::string_view, 2> halves;
  std::size_t count = 0;
  // For a blank text both searches find nothing: the first cut then leaves an empty text, and in
  // the second `npos + 1` wraps to 0.
  text = text.substr(std::min(text.find_first_not_of(kWhitespace), text.size()));
  text = text.substr(0, text.find_last_not_of(kWhitespace) + 1);
  for (std::size_t at = text.find_first_not_of(kParts); at != std::string_view::npos;
       at = text.find_first_not_of(kParts, at)) {
    const std::size_t end = std::min(text.find_first_of(kParts, at), text.size());
    if (count == halves.size()) return std::nullopt;
    halves[count++] = text.substr(at, end - at);
    at = end;
  }
  if (count == 0) return std::nullopt;
  const std::optional<DateTime> date = ReadDate(halves[0]);
  const std::optional<TimeSpan> time = count == 2 ? ReadTimeOfDay(halves[1]) : TimeSpan();
  if (!date || !time) return std::nullopt;
  return *date + *time;
}

// Dividing before subtracting rounds down for times before 1970 too, since ticks are never
// negative: half a second before the epoch gives -1.
std::int64_t DateTime::UnixSeconds() const { return ticks_ / TimeSpan::kTicksPerSecond - kUnixEpochSeconds; }

int DateTime::Year() const { return static_cast<int>(chrono::year_month_day(DayOf(*this)).year()); }

int DateTime::Month() const { return static_cast<unsigned>(chrono::year_month_day(DayOf(*this)).month()); }

int DateTime::Day() const { return static_cast<unsigned>(chrono::year_month_day(DayOf(*this)).day()); }

// The encoding counts from Sunday as 0, so `Weekday` must keep its order.
Weekday DateTime::DayOfWeek() const { return static_cast<Weekday>(chrono::weekday(DayOf(*this)).c_encoding()); }

int DateTime::DayOfYear() const { return (*this - DateTime(Year(), 1, 1)).Days() + 1; }

DateTime DateTime::AddMonths(int count) const {
  // May leave 1 to 12; both uses below carry it over alike. January 31 of 2024 plus one month is
  // cut to February 29, and a month of 0 is December of the year before.
  const int month = Month() + count;
  return DateTime(Year(), month, std::min(Day(), DaysInMonth(Year(), month))) + TimeOfDay();
}

std::string DateTime::ToString(std::string_view pattern) const {
  std::string result;
  while (!pattern.empty()) {
    // "yyyy-MM" is taken as "yyyy", "-" and "MM". There is no escape, so a pattern letter can't
    // stand for itself.
    const std::string_view run = pattern.substr(0, pattern.find_first_not_of(pattern[0]));
    result += FormatPart(*this, run);
    pattern.remove_prefix(run.size());
  }
  return result;
}

}  // namespace tavu
