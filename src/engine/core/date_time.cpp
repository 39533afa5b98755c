#include "engine/core/date_time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "engine/core/text.h"

namespace tavu {
namespace {

namespace chrono = std::chrono;

constexpr int kLastYear = 9999;
constexpr chrono::sys_days kFirstDay = chrono::year(1) / 1 / 1;
constexpr chrono::sys_days kEndDay = chrono::year(kLastYear + 1) / 1 / 1;
constexpr std::int64_t kMaxTicks = (kEndDay - kFirstDay).count() * TimeSpan::kTicksPerDay - 1;
constexpr std::int64_t kUnixEpochSeconds = chrono::seconds(chrono::sys_days() - kFirstDay).count();
constexpr std::size_t kTickDigits = 7;

chrono::sys_days DayOf(DateTime time) { return kFirstDay + chrono::days(time.Ticks() / TimeSpan::kTicksPerDay); }

chrono::year_month MonthOf(int year, int month) {
  return chrono::year(std::clamp(year, 0, kLastYear + 1)) / 1 + chrono::months(month - 1);
}

/// Empty unless every piece is a run of digits.
std::vector<int> ReadNumbers(std::string_view text, std::string_view separators) {
  std::vector<int> numbers;
  for (const std::string& piece : SplitAny(text, separators)) {
    const std::optional<int> number = TryParseInt(piece);
    if (!number || !Trim(piece, "0123456789").empty()) return {};
    numbers.push_back(*number);
  }
  return numbers;
}

std::optional<DateTime> ReadDate(std::string_view text) {
  std::vector<int> parts = ReadNumbers(text, "-/");
  if (parts.size() != 3) return std::nullopt;
  const bool month_first = text.find_first_of("-/") <= 2;
  if (month_first) std::ranges::rotate(parts, parts.begin() + 2);

  const int year = parts[0], month = parts[1], day = parts[2];
  if (year < 1 || year > kLastYear || month < 1 || month > 12) return std::nullopt;
  if (day < 1 || day > DateTime::DaysInMonth(year, month)) return std::nullopt;
  return DateTime(year, month, day);
}

std::optional<TimeSpan> ReadTimeOfDay(std::string_view text) {
  const std::size_t point = text.find('.');
  std::vector<int> parts = ReadNumbers(text.substr(0, point), ":");
  if (parts.size() == 2) parts.push_back(0);
  if (parts.size() != 3 || parts[0] > 23 || parts[1] > 59 || parts[2] > 59) return std::nullopt;

  std::string fraction(point == std::string_view::npos ? "" : text.substr(point + 1));
  fraction.resize(kTickDigits, '0');
  const std::vector<int> ticks = ReadNumbers(fraction, "");
  if (ticks.empty()) return std::nullopt;
  return TimeSpan(parts[0], parts[1], parts[2]) + TimeSpan(ticks[0]);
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
      return FormatNumber(static_cast<int>(time.Ticks() % TimeSpan::kTicksPerSecond), "d7").substr(0, run.size());
    default:
      return std::string(run);
  }
}

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
  if (std::isnan(milliseconds)) return {};
  constexpr auto kLimit = static_cast<double>(kMaxTicks / kTicksPerMillisecond);
  return TimeSpan(std::llround(std::clamp(milliseconds, -kLimit, kLimit)) * kTicksPerMillisecond);
}

DateTime::DateTime(std::int64_t ticks) : ticks_(std::clamp<std::int64_t>(ticks, 0, kMaxTicks)) {}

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
  const std::vector<std::string> halves = SplitAny(Trim(text), " T", EmptyPieces::Drop);
  if (halves.empty() || halves.size() > 2) return std::nullopt;
  const std::optional<DateTime> date = ReadDate(halves[0]);
  const std::optional<TimeSpan> time = halves.size() == 2 ? ReadTimeOfDay(halves[1]) : TimeSpan();
  if (!date || !time) return std::nullopt;
  return *date + *time;
}

std::int64_t DateTime::UnixSeconds() const { return ticks_ / TimeSpan::kTicksPerSecond - kUnixEpochSeconds; }

int DateTime::Year() const { return static_cast<int>(chrono::year_month_day(DayOf(*this)).year()); }

int DateTime::Month() const { return static_cast<unsigned>(chrono::year_month_day(DayOf(*this)).month()); }

int DateTime::Day() const { return static_cast<unsigned>(chrono::year_month_day(DayOf(*this)).day()); }

Weekday DateTime::DayOfWeek() const { return static_cast<Weekday>(chrono::weekday(DayOf(*this)).c_encoding()); }

int DateTime::DayOfYear() const { return (*this - DateTime(Year(), 1, 1)).Days() + 1; }

DateTime DateTime::AddMonths(int count) const {
  const int month = Month() + count;
  return DateTime(Year(), month, std::min(Day(), DaysInMonth(Year(), month))) + TimeOfDay();
}

std::string DateTime::ToString(std::string_view pattern) const {
  std::string result;
  while (!pattern.empty()) {
    const std::string_view run = pattern.substr(0, pattern.find_first_not_of(pattern[0]));
    result += FormatPart(*this, run);
    pattern.remove_prefix(run.size());
  }
  return result;
}

}  // namespace tavu
