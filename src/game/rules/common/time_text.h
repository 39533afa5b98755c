#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/date_time.h"

/// Durations as text, and times against the game clock.
namespace tavu::UIFeatureCommon {

/// The hour at which the game day starts.
inline constexpr int DailyRefreshOclock = 5;

/// Whole seconds of a span, truncated. They are counted in 64 bits, since the span from the earliest date to now is
/// beyond an int, and then held within an int's range.
int WholeSeconds(TimeSpan span);
/// "01:02:03"; the hours aren't capped.
std::string GetTimeString(int Second);
/// "62:03"
std::string GetTimeStringNoMinutes(int Second);
/// Days, hours and minutes, leaving out those that are 0.
std::string GetBagFullCHString(int min);
/// Days, hours and minutes even when 0; empty below a minute unless `needSeconds`.
std::string GetTimeChString(int Second, bool needSeconds);
/// Seconds as the largest unit and the next smaller one.
std::string BuffLeftTime(float timef);
/// Fills "%start_time%" and "%end_time%".
std::string GetTimeChTxt(std::string_view time1, std::string_view time2, std::string_view msg);
/// Fills "%time%" with the hour that starts the game day, "05:00", for words on when daily things come again.
std::string WithDayStart(std::string_view msg);

/// Negative once the time has passed.
TimeSpan GetLeftTime(DateTime validTimeStamp);
/// Takes milliseconds since 1970.
TimeSpan GetLeftTime(std::int64_t validTimeStamp);
/// "02:00:00"; whole days aren't shown.
std::string GetLeftTime_Standard(DateTime tar);
std::string GetLeftTime_Day(DateTime tar);
/// Offers have no deadline of their own.
inline TimeSpan GetLeftTime_Business(int /*businessID*/) { return {}; }
/// True while `given` has *not* passed `tar`.
inline bool isOutDate(DateTime given, DateTime tar) { return given <= tar; }
/// Whether the time lies in the current game day.
bool IsInCurrentDailyCD(std::string_view str_time);

/// Activity times count from 2000-01-01, which stands for the server's opening day. Empty if that is unknown.
std::string GetOpenTimeToAbsoluteTime(std::string_view strTime);
void ConvertOpenTimeToAbsoluteTime(std::string& starttime, std::string& expiretime);

}  // namespace tavu::UIFeatureCommon
