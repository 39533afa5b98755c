/*
 * Steps the game, real and fixed clocks and runs timers on the real one. The frame loop calls
 * BeginFrame, then RunDueTimers, then NextFixedStep until it returns false; while that returns
 * true, Now and Delta answer for the fixed step. The calendar reads the system clock until
 * StepDateFrom ties it to real time. One shared state holds the clocks, and only its atomic fields
 * may be read off the main thread.
 */
#include "engine/core/time.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <map>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/log.h"

namespace tavu::Time {
namespace {

constexpr double kMillisecondsPerSecond = 1000;

struct Clock {
  double game = 0;
  /// Atomic because the stepped date, which any thread reads, derives from it.
  std::atomic<double> real = 0;
  double fixed = 0;
  float delta = 0;
  float real_delta = 0;
  float scale = 1;
  int frame = 0;
  int target_frame_rate = 60;
  bool in_fixed_step = false;

  std::atomic<bool> date_stepped = false;
  std::atomic<std::int64_t> date_at_real_zero = 0;
  std::atomic<int> stepped_utc_offset = 0;
};

constinit Clock state;

struct Timer {
  double deadline;
  double interval;
  bool repeats;
  std::function<void()> callback;
};

std::map<TimerId, Timer>& Timers() {
  static auto& timers = *new std::map<TimerId, Timer>;  // Never freed: static objects cancel timers as they go.
  return timers;
}

TimerId AddTimer(std::int64_t milliseconds, bool repeats, std::function<void()> callback) {
  // Ids start at 1, so None never names a timer, and Reset doesn't restart them, so a stale id
  // can't cancel a newer timer.
  static std::uint64_t last_id = 0;
  const TimerId id{++last_id};
  const double seconds = static_cast<double>(milliseconds) / kMillisecondsPerSecond;
  Timers().emplace(id, Timer{state.real + seconds, seconds, repeats, std::move(callback)});
  return id;
}

std::int64_t RealMilliseconds() { return std::llround(state.real * kMillisecondsPerSecond); }

}  // namespace

float Now() { return static_cast<float>(PreciseNow()); }

float Delta() { return state.in_fixed_step ? kFixedDelta : state.delta; }

float RealNow() { return static_cast<float>(PreciseRealNow()); }

float RealDelta() { return state.real_delta; }

double PreciseNow() { return state.in_fixed_step ? state.fixed : state.game; }

double PreciseRealNow() { return state.real; }

bool HasReached(double now, double deadline) {
  constexpr double kTolerance = 1e-5;
  return now + kTolerance >= deadline;
}

float Scale() { return state.scale; }

void SetScale(float scale) { state.scale = scale > 0 ? scale : 0; }

int FrameCount() { return state.frame; }

int TargetFrameRate() { return state.target_frame_rate; }

void SetTargetFrameRate(int frames_per_second) { state.target_frame_rate = frames_per_second; }

std::int64_t UnixMilliseconds() {
  if (state.date_stepped) return state.date_at_real_zero + RealMilliseconds();
  const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch).count();
}

int UtcOffsetSeconds() {
  if (state.date_stepped) return state.stepped_utc_offset;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return static_cast<int>(local.tm_gmtoff);
}

DateTime UtcNow() { return DateTime::FromUnixSeconds(0).AddMilliseconds(static_cast<double>(UnixMilliseconds())); }

DateTime LocalNow() { return UtcNow().AddSeconds(UtcOffsetSeconds()); }

void StepDateFrom(std::int64_t unix_milliseconds, int utc_offset_seconds) {
  // Kept as the date at real time 0: setting 1,000,000 ms when 5 s have passed stores 995,000, and
  // 2 s later the calendar reads 1,002,000.
  state.date_at_real_zero = unix_milliseconds - RealMilliseconds();
  state.stepped_utc_offset = utc_offset_seconds;
  // Set last, so that a thread that sees the calendar switch also sees both values.
  state.date_stepped = true;
}

bool IsDateStepped() { return state.date_stepped; }

TimerId After(std::int64_t milliseconds, std::function<void()> callback) {
  return AddTimer(milliseconds, false, std::move(callback));
}

TimerId Every(std::int64_t milliseconds, std::function<void()> callback) {
  return AddTimer(milliseconds, true, std::move(callback));
}

void Cancel(TimerId timer) { Timers().erase(timer); }

// The atomics make Clock unassignable, so fields are put back one by one, and a new field needs
// its own line here.
void Reset() {
  Timers().clear();
  state.game = 0;
  state.real = 0;
  state.fixed = 0;
  state.delta = 0;
  state.real_delta = 0;
  state.scale = 1;
  state.frame = 0;
  state.target_frame_rate = Clock{}.target_frame_rate;
  state.in_fixed_step = false;
  state.date_stepped = false;
}

void BeginFrame(float real_seconds) {
  ++state.frame;
  state.real_delta = real_seconds > 0 ? real_seconds : 0;
  // The cap comes before the scale and spares the real clock: a 2 s frame at scale 0.5 adds about
  // 0.167 s of game time.
  state.delta = std::min(state.real_delta, kMaxDelta) * state.scale;
  state.real = state.real + state.real_delta;
  state.game += state.delta;
}

// Due timers are gathered first because callbacks may add or cancel timers. One added by a
// callback waits for the next call, even with a delay of 0.
void RunDueTimers() {
  const double now = state.real;
  std::vector<std::pair<double, TimerId>> due;
  for (const auto& [id, timer] : Timers()) {
    if (HasReached(now, timer.deadline)) due.emplace_back(timer.deadline, id);
  }
  // By deadline, then by id, so equal deadlines run in the order they were added.
  std::ranges::sort(due);

  for (const auto& [deadline, id] : due) {
    const auto found = Timers().find(id);
    if (found == Timers().end()) continue;
    Timer& timer = found->second;
    // Copied, and the timer moved on or erased before the call, because the callback may cancel
    // its own timer and destroy the stored function.
    const std::function<void()> callback = timer.callback;
    if (timer.repeats) {
      timer.deadline = NextRepeat(now, deadline, timer.interval);
    } else {
      Timers().erase(found);
    }
    Guarded("timer", callback);
  }
}

double NextRepeat(double now, double deadline, double interval) {
  // A timer due at 1.0 with interval 0.5 is next due at 1.5 if run at 1.2, but at 3.7 if run at
  // 3.2.
  return deadline + interval > now ? deadline + interval : now + interval;
}

// With 0.05 s of game time the steps end at 0.02 and 0.04, and the rest waits for a later frame.
// Stopping before false would leave Now and Delta on the fixed step's values.
bool NextFixedStep() {
  state.in_fixed_step = HasReached(state.game, state.fixed + kFixedDelta);
  if (state.in_fixed_step) state.fixed += kFixedDelta;
  return state.in_fixed_step;
}

}  // namespace tavu::Time
