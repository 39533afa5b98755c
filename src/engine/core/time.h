#pragma once

#include <cstdint>
#include <functional>

namespace tavu {
class DateTime;
}

/// The one source of time. It moves only when a frame is stepped, so a test decides how fast it goes.
namespace tavu::Time {

/// Seconds of game time in one fixed step.
inline constexpr float kFixedDelta = 0.02f;
/// A longer frame counts as this much game time, so that a stall doesn't make everything jump.
inline constexpr float kMaxDelta = 1.0f / 3.0f;

/// Game seconds since the start; follows the scale.
float Now();
/// Game seconds that this frame covers; `kFixedDelta` inside a fixed step.
float Delta();
/// Real seconds from the start to the beginning of this frame.
float RealNow();
float RealDelta();
/// `Now` and `RealNow` without the rounding to single precision, for deadlines.
double PreciseNow();
double PreciseRealNow();
/// Whether a deadline has come, allowing for rounding: ten frames of 0.1 s make a second.
bool HasReached(double now, double deadline);
/// The deadline that follows one just met. It keeps the beat, but beats missed in a stall are not made up.
double NextRepeat(double now, double deadline, double interval);

float Scale();
/// Takes effect with the next frame. Negative values count as 0.
void SetScale(float scale);

/// The number of frames begun.
int FrameCount();
/// Frames a second that the program's loop aims for; 0 or less leaves it to the display.
int TargetFrameRate();
void SetTargetFrameRate(int frames_per_second);

/// The calendar clock; these four may be read on any thread.
std::int64_t UnixMilliseconds();
int UtcOffsetSeconds();
DateTime UtcNow();
DateTime LocalNow();
/// Takes the calendar off the system's clock: from now on it is this date plus the real time stepped since.
void StepDateFrom(std::int64_t unix_milliseconds, int utc_offset_seconds = 0);
bool IsDateStepped();

enum class TimerId : std::uint64_t { None = 0 };

/// Millisecond timers run on real time and call back on the main thread, at most once a frame, as a frame begins.
TimerId After(std::int64_t milliseconds, std::function<void()> callback);
TimerId Every(std::int64_t milliseconds, std::function<void()> callback);
void Cancel(TimerId timer);

/// Starts over as at launch: no time or frames gone, scale 1, the system's date, no timers.
void Reset();

// For the frame loop.

void BeginFrame(float real_seconds);
void RunDueTimers();
/// Enters the next fixed step that game time has paid for; false once there is none left in this frame.
bool NextFixedStep();

}  // namespace tavu::Time
