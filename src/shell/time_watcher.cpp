/*
 * Keeps each timer under its name and splits firing in two: the timer only puts a copy of the
 * callback in a queue, and `Update` later takes one from the front each frame. Timers find their
 * watch by name when they fire, so a watch has to stay in the map as long as its timer runs. The
 * server clock at the end is separate: `Sync` stores one offset, and the other functions derive
 * their time from it.
 */
#include "shell/time_watcher.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/scene/singleton.h"
#include "shell/logs.h"
#include "shell/time_manager.h"

namespace tavu {
namespace {

/// A longer delay counts as out of range, and the watch fires at once.
constexpr std::int64_t kLongestDelayMilliseconds = 3'600'000;
constexpr std::int64_t kDayMilliseconds = 86'400'000;

TimeSpan serverAheadOfDevice;

std::string NameTaken(std::string_view name) { return fmt::format("This name{} of timer is exist!", name); }

}  // namespace

TimeWatcher& TimeWatcher::Instance() { return Singleton<TimeWatcher>::FindOrCreate("TimeWatcher"); }

void TimeWatcher::AddWatcher(const std::string& name, std::uint32_t mseconds, bool loop, Callback callback,
                             bool isTimeScaleAff) {
  if (mseconds == 0 || ContainKey(name)) {
    LogWarning(Format::Util("TimeWatcher") +
               (mseconds == 0 ? "watch time can not be less or equal 0" : NameTaken(name)));
    return;
  }
  std::int64_t delay = mseconds;
  if (isTimeScaleAff && Time::Scale() != 0) {
    // The scale is read once, here: 1000 ms at scale 0.5 becomes 2000 ms and stays so if the scale
    // changes later. At scale 0 the delay is kept as given, which avoids a division by zero.
    delay = TruncateToInt64(static_cast<float>(mseconds) * (1 / Time::Scale()));
    if (delay == 0) return;
  }
  if (delay > kLongestDelayMilliseconds) delay = 1;
  const auto fire = [this, name] { OnCallback(name); };
  watches_[name] = {loop ? Time::Every(delay, fire) : Time::After(delay, fire), loop, std::move(callback)};
}

void TimeWatcher::AddWatcher(const std::string& name, DateTime time, bool loop, Callback callback) {
  if (ContainKey(name)) {
    LogError(NameTaken(name));
    return;
  }
  std::int64_t delay = TruncateToInt64((time - Time::LocalNow()).TotalMilliseconds());
  // At 10:00, a watch for 09:00 has a delay of -3,600,000 ms, which becomes 82,800,000 ms, or 23
  // hours. A time that is exactly now also waits a day.
  if (delay <= 0) delay += kDayMilliseconds;
  const auto fireFirst = [this, name, loop] {
    // Stored in the watch, so that `RemoveWatcher` cancels the daily timer and not the spent first
    // one.
    if (loop) watches_.at(name).timer = Time::Every(kDayMilliseconds, [this, name] { OnCallback(name); });
    OnCallback(name);
  };
  watches_[name] = {Time::After(delay, fireFirst), loop, std::move(callback)};
}

void TimeWatcher::AddWatcher(const std::string& name, std::string_view time, bool loop, Callback callback) {
  const auto today = DateTime::TryParse(Time::LocalNow().ToString("yyyy-MM-dd ") + std::string(time));
  AddWatcher(name, today ? *today : TimeManager::ParseTime(time), loop, std::move(callback));
}

void TimeWatcher::RemoveWatcher(std::string_view name) {
  const auto found = watches_.find(name);
  if (found == watches_.end()) return;
  Time::Cancel(found->second.timer);
  watches_.erase(found);
}

// The name is taken by value because removing a one-shot watch erases the key and cancels the
// timer whose closure holds the name.
void TimeWatcher::OnCallback(std::string name) {
  const WatchData& watch = watches_.at(name);
  queue_.push_back(watch.callback);
  if (!watch.loop) RemoveWatcher(name);
}

void TimeWatcher::Update() {
  if (queue_.empty()) return;
  const Callback callback = std::move(queue_.front());
  // Popped before the call, so the callback may add watches or clear the queue.
  queue_.pop_front();
  if (callback) callback();
}

void TimeWatcher::Clear() {
  for (const auto& [name, watch] : std::exchange(watches_, {})) Time::Cancel(watch.timer);
  queue_.clear();
}

void TimeParse::Sync(std::int64_t unixMilliseconds) {
  serverAheadOfDevice = TimeSpan::FromMilliseconds(static_cast<double>(unixMilliseconds - Time::UnixMilliseconds()));
}

DateTime TimeParse::Now() { return Time::UtcNow() + serverAheadOfDevice; }

// With `GmtHour` 8, a `Now` of 03:00 gives 19:00 of the day before, so `UtcToday` can differ from
// `Today`.
DateTime TimeParse::UtcNow() { return Now().AddHours(-GmtHour); }

DateTime TimeParse::Today() { return Now().Date(); }

DateTime TimeParse::UtcToday() { return UtcNow().Date(); }

}  // namespace tavu
