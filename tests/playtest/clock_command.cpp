#include <fmt/format.h>

#include <stdexcept>
#include <string>

#include "app/app.h"
#include "engine/core/date_time.h"
#include "engine/core/time.h"
#include "shell/time_manager.h"
#include "tests/playtest/commands.h"
#include "tests/playtest/driver.h"

namespace tavu::playtest {
namespace {

constexpr std::string_view kShownTime = "yyyy-MM-dd HH:mm:ss";
constexpr const char* kNoTime = "give a date and time, such as 2025-06-05T04:59:50, or a time of day";

/// "2025-06-05T04:59:50" as it stands; a time of day alone is its next coming.
DateTime ClockTarget(const std::string& text, DateTime now) {
  if (text.find_first_of("-/") == std::string::npos) {
    const std::optional<DateTime> time = DateTime::TryParse("2000-01-01T" + text);
    if (!time) throw std::runtime_error(kNoTime);
    const DateTime today = now.Date() + time->TimeOfDay();
    return today > now ? today : today.AddDays(1);
  }
  const std::optional<DateTime> time = DateTime::TryParse(text);
  if (!time) throw std::runtime_error(kNoTime);
  return *time;
}

/// The in-process practice server reads the same calendar, so moving it moves the server's time; the game's clock,
/// which runs on from the server's last word, moves by as much.
void MoveClock(Driver& driver, const Step& step) {
  if (!driver.Client().Server()) throw std::runtime_error("another server's clock can't be moved");
  const DateTime now = Time::LocalNow();
  const DateTime target = ClockTarget(step.Word(0), now);
  if (target < now) {
    throw std::runtime_error(fmt::format("the clock only goes forward, and it is {}", now.ToString(kShownTime)));
  }
  const std::int64_t moved = (target - now).Ticks() / TimeSpan::kTicksPerMillisecond;
  const DateTime game = TimeManager::Now();
  Time::StepDateFrom(Time::UnixMilliseconds() + moved, Time::UtcOffsetSeconds());
  TimeManager::SyncServerTime(game.AddMilliseconds(static_cast<double>(moved)).ToString("yyyy-MM-dd HH:mm:ss.fffffff"));
  driver.clockMovedMilliseconds += moved;
}

}  // namespace

void AddClockCommands(CommandTable& commands) {
  commands.Add("clock DATE-TIME", MoveClock, CommandTable::Needs::Nothing);
}

}  // namespace tavu::playtest
