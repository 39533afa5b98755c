/*
 * Keeps a clock that adds the real seconds since the last synchronisation to the server's time, or
 * reads the device's clock if there was none. Texts go through `ParseTime`, and the results are
 * measured against that clock or the Unix epoch.
 */
#include "shell/time_manager.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/time.h"

namespace tavu::TimeManager {
namespace {

struct Synchronisation {
  DateTime serverTime;
  double atSeconds;
  double latency;
};

std::optional<Synchronisation> lastSync;

TimeSpan SinceEpoch(DateTime localTime) {
  // Moves the epoch into the device's zone instead of the time out of it: at an offset of 7200
  // seconds, 02:00 on the first day gives 0.
  return localTime - DateTime(1970, 1, 1).AddSeconds(Time::UtcOffsetSeconds());
}

}  // namespace

double Seconds() { return Time::PreciseRealNow(); }

DateTime Now() {
  if (!lastSync) return Time::LocalNow();
  return lastSync->serverTime.AddSeconds(Seconds() - lastSync->atSeconds - lastSync->latency);
}

void SyncServerTime(std::string_view serverTime, float latency) {
  // A text that doesn't parse throws before the assignment, so the earlier synchronisation stays.
  lastSync = Synchronisation{ParseTime(serverTime), Seconds(), latency};
}

void ForgetServerTime() { lastSync.reset(); }

DateTime ParseTime(std::string_view timeString) {
  const std::optional<DateTime> time = DateTime::TryParse(timeString);
  if (!time) throw std::invalid_argument("Not a date and time: \"" + std::string(timeString) + '"');
  return *time;
}

double GetDurationFromNow(std::string_view endTime) { return (ParseTime(endTime) - Now()).TotalSeconds(); }

double GetPassedTime(std::string_view startTime) { return (Now() - ParseTime(startTime)).TotalSeconds(); }

std::int64_t GetTimeStampSeconds(std::string_view timeString) {
  return SinceEpoch(ParseTime(timeString)).Ticks() / TimeSpan::kTicksPerSecond;
}

std::int64_t GetTimeStampMilliseconds(std::string_view timeString) {
  return GetTimeStampMilliseconds(ParseTime(timeString));
}

std::int64_t GetTimeStampMilliseconds(DateTime time) {
  return SinceEpoch(time).Ticks() / TimeSpan::kTicksPerMillisecond;
}

DateTime RoundTimeDateHour(DateTime time, int hour) { return time.Date().AddHours(hour); }

}  // namespace tavu::TimeManager
