#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/date_time.h"
#include "engine/core/ordered_map.h"
#include "engine/core/time.h"
#include "engine/scene/component.h"
#include "shell/while_alive.h"

namespace tavu {

/// Named timers on real time. A watch that fires queues its callback, and one callback runs each frame, even if the
/// watch has been removed by then; so wrap a callback that uses `this` in `WhileAlive`.
class TimeWatcher : public Component {
 public:
  using Callback = std::function<void()>;

  static TimeWatcher& Instance();

  /// Refused, with a warning, for a delay of 0 or a name in use. With `isTimeScaleAff` the delay is divided by the
  /// present time scale.
  void AddWatcher(const std::string& name, std::uint32_t mseconds, bool loop, Callback callback,
                  bool isTimeScaleAff = false);
  /// Fires at that local time, or a day later if it has passed; a loop repeats daily.
  void AddWatcher(const std::string& name, DateTime time, bool loop, Callback callback);
  /// A time of day alone means today.
  void AddWatcher(const std::string& name, std::string_view time, bool loop, Callback callback);
  void RemoveWatcher(std::string_view name);
  /// A one-shot watch is gone as soon as it has fired.
  bool ContainKey(std::string_view name) const { return watches_.contains(name); }

 protected:
  void OnQuit() override { Clear(); }
  void OnDestroyed() override { Clear(); }

 private:
  struct WatchData {
    Time::TimerId timer;
    bool loop;
    Callback callback;
  };

  void Update() override;
  void OnCallback(std::string name);
  void Clear();

  OrderedMap<std::string, WatchData> watches_;
  std::deque<Callback> queue_;
};

/// A clock that follows a server time given in Unix milliseconds. The game's own clock is `TimeManager`.
namespace TimeParse {

/// How many hours `Now` is ahead of `UtcNow`.
inline int GmtHour = 0;

void Sync(std::int64_t unixMilliseconds);
DateTime Now();
DateTime UtcNow();
DateTime Today();
DateTime UtcToday();

}  // namespace TimeParse
}  // namespace tavu
