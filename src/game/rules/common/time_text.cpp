/*
 * Formats durations and dates as localized text and relates times to the game clock. The worded
 * durations go through one split into days, hours, minutes and seconds, and differ in which zero
 * parts they keep. The clock-style texts share one minutes-and-seconds formatter. Deadlines are
 * measured against the time manager's current time, and activity times are moved from their base
 * date to the server's opening day.
 */
#include "game/rules/common/time_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/prototype_storage.h"
#include "engine/core/math.h"
#include "engine/core/text.h"
#include "net/protocol_manager.h"
#include "shell/time_manager.h"

namespace tavu::UIFeatureCommon {
namespace {

/// A count with its unit.
struct Quantity {
  int count;
  MessageId unit;

  std::string Text() const { return ToText(count) + DataParserHelper::getMessage(unit); }
  std::string TextUnlessZero() const { return count > 0 ? Text() : ""; }
};

/// Days, hours, minutes and seconds.
std::array<Quantity, 4> SplitUp(TimeSpan span) {
  // The order from largest to smallest unit matters: `BuffLeftTime` takes neighbours in it as a
  // unit and the next smaller one.
  return {{{span.Days(), Messages::kDays},
           {span.Hours(), Messages::kHours},
           {span.Minutes(), Messages::kMinutes},
           {span.Seconds(), Messages::kSeconds}}};
}

/// An English unit ends in a space, which only belongs before another number.
std::string Finished(std::string text) {
  // The space is removed by its length in bytes, since it may take more than one char.
  if (text.ends_with(DataParserHelper::no_breaking_space)) {
    text.resize(text.size() - DataParserHelper::no_breaking_space.size());
  }
  return text;
}

/// The day's unit is empty in English, so the hour is set apart from the day.
std::string DateText(DateTime time, bool withYear) {
  return Finished((withYear ? Quantity{time.Year(), Messages::kAfterYear}.Text() : "") +
                  Quantity{time.Month(), Messages::kAfterMonth}.Text() +
                  Quantity{time.Day(), Messages::kAfterDay}.Text() + std::string(DataParserHelper::no_breaking_space) +
                  Quantity{time.Hour(), Messages::kHours}.Text());
}

}  // namespace

int WholeSeconds(TimeSpan span) {
  // The division and the clamp stay in 64 bits; casting first could turn a long span into a wrong
  // or negative number.
  const std::int64_t seconds = span.Ticks() / TimeSpan::kTicksPerSecond;
  return static_cast<int>(
      std::clamp<std::int64_t>(seconds, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// 3723 seconds give 1 hour and a rest of 123, which the other formatter turns into "02:03".
// Negative input counts as 0.
std::string GetTimeString(int Second) {
  Second = std::max(Second, 0);
  return fmt::format("{:02}:{}", Second / 3600, GetTimeStringNoMinutes(Second % 3600));
}

std::string GetTimeStringNoMinutes(int Second) {
  Second = std::max(Second, 0);
  return fmt::format("{:02}:{:02}", Second / 60, Second % 60);
}

// 1500 minutes become 1 day and 1 hour, with no minutes part; 0 minutes give an empty text.
std::string GetBagFullCHString(int min) {
  std::string text;
  for (const Quantity& part : SplitUp(TimeSpan(0, min, 0))) text += part.TextUnlessZero();
  return Finished(text);
}

// 3600 seconds without `needSeconds` still read as 0 days, 1 hour, 0 minutes.
std::string GetTimeChString(int Second, bool needSeconds) {
  if (Second < 60 && !needSeconds) return {};
  const auto [days, hours, minutes, seconds] = SplitUp(TimeSpan(0, 0, Second));
  return Finished(days.Text() + hours.Text() + minutes.Text() + (needSeconds ? seconds.Text() : ""));
}

std::string BuffLeftTime(float timef) {
  const auto parts = SplitUp(TimeSpan(0, 0, std::max(TruncateToInt(timef), 0)));
  // Stops one short of the end so that `i + 1` stays a valid index. 3605 seconds show as 1 hour
  // alone, because the next unit, minutes, is 0.
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    if (parts[i].count > 0) return Finished(parts[i].Text() + parts[i + 1].TextUnlessZero());
  }
  // Below a minute the seconds are shown even when they are 0.
  return Finished(parts.back().Text());
}

std::string WithDayStart(std::string_view msg) {
  return Replace(msg, "%time%", DateTime().AddHours(DailyRefreshOclock).ToString("HH:mm"));
}

std::string GetTimeChTxt(std::string_view time1, std::string_view time2, std::string_view msg) {
  const DateTime start = DateTime::Parse(time1);
  const DateTime end = DateTime::Parse(time2);
  // Both dates carry their year as soon as the two differ, as from December to January.
  const bool withYear = start.Year() != end.Year();
  return Replace(Replace(msg, "%start_time%", DateText(start, withYear)), "%end_time%", DateText(end, withYear));
}

TimeSpan GetLeftTime(DateTime validTimeStamp) { return validTimeStamp - TimeManager::Now(); }

TimeSpan GetLeftTime(std::int64_t validTimeStamp) {
  return GetLeftTime(DateTime(1970, 1, 1).AddMilliseconds(static_cast<double>(validTimeStamp)));
}

// The total is built from the parts below a day, so 26 hours left show as "02:00:00".
std::string GetLeftTime_Standard(DateTime tar) {
  const TimeSpan left = GetLeftTime(tar);
  return GetTimeString(left.Hours() * 3600 + left.Minutes() * 60 + left.Seconds());
}

std::string GetLeftTime_Day(DateTime tar) { return FormatNumber(GetLeftTime(tar).Days(), "d2"); }

bool IsInCurrentDailyCD(std::string_view str_time) {
  // Shifting back by 5 hours moves the start of the game day to midnight: 04:59 on the 2nd becomes
  // 23:59 on the 1st and still belongs to that day.
  const auto gameDay = [](DateTime time) { return time.AddHours(-DailyRefreshOclock).Date(); };
  return gameDay(DateTime::Parse(str_time)) == gameDay(TimeManager::Now());
}

std::string GetOpenTimeToAbsoluteTime(std::string_view strTime) {
  const auto server = PrototypeStorage::Instance().dict_server_config.Get(ProtocolManager::server_id());
  const auto opening = server ? DateTime::TryParse(server->open_time) : std::nullopt;
  const auto time = DateTime::TryParse(strTime);
  if (!opening || !time) return {};
  // The opening hour is dropped before the offset is added. For a server opened on 10 May,
  // "2000-01-03 10:00" means 12 May at 10:00.
  return (opening->Date() + (*time - DateTime(2000, 1, 1))).ToString();
}

// Overwrites both strings, so call it once per pair: a second call would take the absolute times
// for offsets from 2000. Either may end up empty.
void ConvertOpenTimeToAbsoluteTime(std::string& starttime, std::string& expiretime) {
  starttime = GetOpenTimeToAbsoluteTime(starttime);
  expiretime = GetOpenTimeToAbsoluteTime(expiretime);
}

}  // namespace tavu::UIFeatureCommon
