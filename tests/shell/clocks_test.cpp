/*
 * Steps a simulated clock frame by frame to check the server clocks, the delayed callbacks, the
 * game speed and the resolution chosen for a device. Speeds, overrides and watchers are shared by
 * the whole program, so a value set through one class is often read back through another. Expected
 * times follow from the number of frames stepped and the length of each.
 */
#include <gmock/gmock.h>

#include "engine/platform/screen.h"
#include "shell/events.h"
#include "shell/game_debug.h"
#include "shell/game_manager.h"
#include "shell/notify_mgr.h"
#include "shell/time_manager.h"
#include "shell/time_scale.h"
#include "shell/time_watcher.h"
#include "tests/support/engine/frames.h"
#include "tests/support/engine/program_state.h"

namespace tavu {
namespace {

constexpr int kHour = 3600;

TEST(TimeManager, FollowsTheServerInRealTime) {
  const TimeScaleOverride freeze(0);
  // The second argument is taken off: 12:00:00 less 2 s, plus 20 frames of 0.5 s, makes 12:00:08.
  // The override of 0 doesn't hold this clock up.
  TimeManager::SyncServerTime("2017-06-01 12:00:00", 2);
  StepFrames(20, 0.5f);
  EXPECT_EQ(TimeManager::Now(), DateTime(2017, 6, 1, 12, 0, 8));
  EXPECT_THROW(TimeManager::SyncServerTime("soon"), std::invalid_argument);
  // The text that failed to parse has left the clock as it was: 11:59:08 is 60 s before 12:00:08.
  EXPECT_EQ(TimeManager::GetDurationFromNow("2017-06-01 11:59:08"), -60);
  EXPECT_EQ(TimeManager::RoundTimeDateHour(DateTime(2017, 6, 1, 4, 59, 59), 5), DateTime(2017, 6, 1, 5));
}

TEST(TimeManager, TimeStampsAllowForTheDevicesZone) {
  // Puts the device eight hours ahead of UTC, so 08:00 local time on the first day is the epoch
  // itself.
  Time::StepDateFrom(0, 8 * kHour);
  EXPECT_EQ(TimeManager::GetTimeStampSeconds("1970-01-01 08:00:00"), 0);
  EXPECT_EQ(TimeManager::GetTimeStampMilliseconds("1970-01-01 08:00:01.5"), 1500);
}

TEST(TimeWatcher, RunsOneCallbackAFrameEvenAfterRemoval) {
  TimeWatcher& watcher = TimeWatcher::Instance();
  std::string trace;
  watcher.AddWatcher("a", 100, false, [&] { trace += 'a'; });
  // Neither a key already in use nor a delay of zero adds a watcher; an 'x' in the trace would
  // betray either.
  watcher.AddWatcher("a", 50, false, [&] { trace += 'x'; });
  watcher.AddWatcher("zero", 0, false, [&] { trace += 'x'; });
  watcher.AddWatcher("b", 100, true, [&] { trace += 'b'; });
  // Both "a" and "b" are due within this one frame, but only the first callback runs. The other is
  // already queued, so it still comes once after its watcher is removed.
  StepFrames(1, 0.15f);
  EXPECT_EQ(trace, "a");
  EXPECT_FALSE(watcher.ContainKey("a"));
  watcher.RemoveWatcher("b");
  StepSeconds(1);
  EXPECT_EQ(trace, "ab");
}

TEST(TimeWatcher, ScalesDelaysOnRequest) {
  GameManager::SetGameSpeed(2);
  int calls = 0;
  // The last argument makes the delay follow the game speed: at speed 2, 1000 ms pass in half a
  // second, which gives two calls in 1.1 s.
  TimeWatcher::Instance().AddWatcher("half", 1000, true, [&] { ++calls; }, true);
  StepSeconds(1.1f);
  EXPECT_EQ(calls, 2);
}

TEST(TimeWatcher, AClockTimeThatHasPassedMeansTomorrowAndLoopsDaily) {
  Time::StepDateFrom(9LL * kHour * 1000);
  int calls = 0;
  // At 09:00 the next 08:00 is 23 hours off: 22 hourly frames bring no call, two more bring the
  // first, and a further day the second.
  TimeWatcher::Instance().AddWatcher("dawn", "08:00", true, [&] { ++calls; });
  StepFrames(22, kHour);
  EXPECT_EQ(calls, 0);
  StepFrames(2, kHour);
  EXPECT_EQ(calls, 1);
  StepFrames(24, kHour);
  EXPECT_EQ(calls, 2);
}

TEST(GameManager, SpeedChangesAreAnnouncedOnceAndOutliveSlowTime) {
  int changes = 0;
  NotifyMgr::AddListener(Events::GameSpeedChanged, [&] { ++changes; });
  GameManager::SetGameSpeed(1.5f);
  GameManager::SetGameSpeed(1.5f);
  EXPECT_EQ(changes, 1);
  SlowTime::PlaySlowTime(0.5f, 0.2f);
  EXPECT_EQ(Time::Scale(), 0.2f);
  StepSeconds(0.6f);
  // Once the slow spell is over the scale returns to the chosen speed of 1.5, not to 1.
  EXPECT_EQ(Time::Scale(), 1.5f);
  GameDebug::SetGameSpeed(2);
  EXPECT_EQ(GameManager::GameSpeed(), 2);
}

TEST(TimeScale, TheSlowestOverrideHeldRulesAndTheSpeedChosenMeanwhileFollowsTheLast) {
  GameManager::SetGameSpeed(2);
  EXPECT_EQ(Time::Scale(), 2);
  {
    TimeScaleOverride freeze(0);
    // An override holds whatever the speed, even when it is the faster.
    TimeScaleOverride fast(3);
    // The lowest override wins, here 0 against 3. Speeds set meanwhile are remembered but don't
    // reach the clock.
    EXPECT_EQ(Time::Scale(), 0);
    GameManager::SetGameSpeed(1.5f);
    GameDebug::SetGameSpeed(4);
    EXPECT_EQ(Time::Scale(), 0);
    freeze.Set(5);
    EXPECT_EQ(Time::Scale(), 3);
    freeze.Lift();
    // A second lift does nothing; it must not release the hold of the other override.
    freeze.Lift();
    EXPECT_EQ(Time::Scale(), 3);
    // Moved, it is still held once, and lifted once.
    TimeScaleOverride moved = std::move(fast);
    EXPECT_FALSE(fast.Held());
    EXPECT_EQ(TimeScale::OverrideCount(), 1);
    fast.Lift();
    EXPECT_EQ(Time::Scale(), 3);
    // A lifted override can take over a hold by assignment. The count stays at 1, as the hold
    // changes hands and isn't doubled.
    freeze = std::move(moved);
    EXPECT_EQ(TimeScale::OverrideCount(), 1);
    EXPECT_EQ(Time::Scale(), 3);
  }
  EXPECT_EQ(TimeScale::OverrideCount(), 0);
  // Of the two speeds set under the overrides, the developer's 4 goes before the game's 1.5.
  EXPECT_EQ(Time::Scale(), 4);
  // The developer's speed set back to 1 gives back the game's own.
  GameDebug::SetGameSpeed(1);
  EXPECT_EQ(Time::Scale(), 1.5f);
  // A negative scale is held as 0.
  TimeScaleOverride negative(-1);
  EXPECT_EQ(Time::Scale(), 0);
}

TEST(TimeScale, TheSpeedsStartOverWithTheClockForTheNextTest) {
  GameManager::SetGameSpeed(2);
  GameDebug::SetGameSpeed(3);
  // Had the old speed of 2 been remembered, setting 2 again would count as no change and the clock
  // would stay at 1.
  ProgramState::Reset();
  EXPECT_EQ(GameManager::GameSpeed(), 1);
  // The next test's first speed reaches the clock.
  GameManager::SetGameSpeed(2);
  EXPECT_EQ(Time::Scale(), 2);
}

TEST(GameManager, RendersAtTheAskedWidthUnlessTheDeviceIsNarrower) {
  // Each row holds the device's width and height, then those expected. The height keeps the
  // proportions and loses its fraction: 1334 * 720 / 750 = 1280.64 gives 1280.
  const std::vector<std::array<int, 4>> cases{{1080, 2340, 720, 1560}, {750, 1334, 720, 1280}, {480, 800, 480, 800}};
  for (const auto& [deviceWidth, deviceHeight, width, height] : cases) {
    screen::SetDeviceSize(deviceWidth, deviceHeight);
    GameManager::SetResolution(720);
    EXPECT_EQ(screen::Size(), Vec2(width, height));
    EXPECT_EQ(GameManager::ScreenWidthUsedByWeb(), deviceWidth);
  }
}

TEST(TimeParse, FollowsTheServerAcrossMidnight) {
  Time::StepDateFrom(0);
  TimeParse::GmtHour = 8;
  // Two seconds after 23:59:59 it is 00:00:01 on the 2nd; eight hours less is 16:00:01 UTC, still
  // on the 1st.
  TimeParse::Sync(DateTime(2017, 6, 1, 23, 59, 59).UnixSeconds() * 1000);
  StepFrames(4, 0.5f);
  EXPECT_EQ(TimeParse::Today(), DateTime(2017, 6, 2));
  EXPECT_EQ(TimeParse::UtcNow(), DateTime(2017, 6, 1, 16, 0, 1));
}

}  // namespace
}  // namespace tavu
