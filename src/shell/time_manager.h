#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/date_time.h"

/// The game clock: the server's time at the last synchronisation, advanced by real time. The functions that take a
/// text throw `std::invalid_argument` when it is no date; `DateTime::TryParse` is for texts that may be empty.
namespace tavu::TimeManager {

/// Monotonic real seconds, whatever the time scale.
double Seconds();
/// The device's local time until the first synchronisation.
DateTime Now();
void SyncServerTime(std::string_view serverTime, float latency = 0);
/// Back to the device's time, as before the first synchronisation.
void ForgetServerTime();

DateTime ParseTime(std::string_view timeString);
/// In seconds; negative once the time has passed.
double GetDurationFromNow(std::string_view endTime);
double GetPassedTime(std::string_view startTime);

/// The Unix time of a time in the device's zone.
std::int64_t GetTimeStampSeconds(std::string_view timeString);
std::int64_t GetTimeStampMilliseconds(std::string_view timeString);
std::int64_t GetTimeStampMilliseconds(DateTime time);

/// The same date at `hour` sharp, which may be later than `time`.
[[nodiscard]] DateTime RoundTimeDateHour(DateTime time, int hour);

}  // namespace tavu::TimeManager
