/*
 * Drives coroutines frame by frame and reads the order of events from a log string or a counter.
 * StartRoutine runs a routine up to its first wait at once, and StepFrames then carries it on. A
 * routine awaited directly belongs to the one awaiting it, whereas one passed through StartRoutine
 * runs by itself. Several tests stop routines or destroy their objects midway, to pin down how
 * long frames and objects live.
 */
#include "engine/core/routine.h"

#include <gmock/gmock.h>
#if __has_feature(address_sanitizer)
#include <sanitizer/asan_interface.h>
#endif

#include "engine/core/time.h"
#include "tests/support/engine/expected_error.h"
#include "tests/support/engine/frames.h"

namespace tavu {
namespace {

// The wait may be a time span, a condition or another routine. The default one still suspends, so
// the mark is not logged during the first step.
Routine Mark(std::string* log, char mark, Wait wait = {}) {
  co_await wait;
  *log += mark;
}

Routine Count(int* count) {
  for (;;) {
    ++*count;
    co_await NextFrame();
  }
}

// Stops the routine through its own handle, then drops that handle while its code is still
// running. The frame must survive until the next co_await, because local is read after the stop;
// the '!' must not be reached.
Routine StopSelf(Routine* self, std::string* log) {
  co_await NextFrame();
  const std::string local(100, 'x');
  self->Stop();
  *self = {};
  *log += local.back();
  co_await NextFrame();
  *log += '!';
}

Routine Throw() {
  co_await NextFrame();
  throw std::runtime_error("broken");
}

// Steps the inner routine by hand and, between steps, waits for whatever the inner one is waiting
// for.
Routine Drive(Routine inner) {
  while (inner.Step()) co_await inner.Current();
}

template <class Base>
struct Counter : Base {
  Routine Run(int* count) { co_await Count(count); }
};
struct Shared : std::enable_shared_from_this<Shared> {};

TEST(Routine, TakesItsFirstStepAtOnceAndCanBePaused) {
  int count = 0;
  Routine routine = StartRoutine(Count(&count));
  EXPECT_EQ(count, 1);
  routine.SetPaused(true);
  StepFrames(3);
  routine.SetPaused(false);
  StepFrames(2);
  // One count at the start, none in the three paused frames and two in the last two.
  EXPECT_EQ(count, 3);
}

TEST(Routine, WaitsForFramesAndForEachKindOfSeconds) {
  std::string log;
  Time::SetScale(0.5f);
  StartRoutine(Mark(&log, 'g', WaitSeconds(0.3f)));
  StartRoutine(Mark(&log, 'r', WaitRealSeconds(0.3f)));
  StartRoutine(Mark(&log, 'z', WaitSeconds(0)));
  StartRoutine(Mark(&log, 'u', WaitUntil([] { return true; })));
  for (int frame = 0; frame < 6; ++frame) {
    log += '.';
    StepFrames(1, 0.1f);
  }
  // A condition that already holds does not suspend, so 'u' precedes the first dot. WaitSeconds(0)
  // costs one frame. At 0.1 s a frame, 0.3 real seconds take three frames, and 0.3 game seconds at
  // half speed take six.
  EXPECT_EQ(log, "u.z..r...g");
}

TEST(Routine, GoesOnInTheFrameInWhichTheAwaitedOneEnds) {
  std::string log;
  StartRoutine(Mark(&log, 'b', Mark(&log, 'a')));
  StartRoutine(Mark(&log, 'd', StartRoutine(Mark(&log, 'c'))));
  StepFrames();
  EXPECT_EQ(log, "abcd");
}

TEST(Routine, StoppingEndsAnInlineRoutineButNotAStartedOne) {
  std::string log;
  // The inner Mark was awaited directly, so it ends with the outer one. On the next line it was
  // started separately and lives on to log its 's'.
  StartRoutine(Mark(&log, '!', Mark(&log, 'i'))).Stop();
  StartRoutine(Mark(&log, '!', StartRoutine(Mark(&log, 's')))).Stop();
  StepFrames(2);
  EXPECT_EQ(log, "s");
}

TEST(Routine, CanStopItselfAndTheRoutineThatRunsIt) {
  std::string log;
  Routine self;
  self = StartRoutine(StopSelf(&self, &log));
  Routine outer;
  // Here the inner routine stops the outer one that is awaiting it, and so ends itself as well.
  outer = StartRoutine(Mark(&log, '!', StopSelf(&outer, &log)));
  StepFrames(3);
  EXPECT_EQ(log, "xx");
}

TEST(Routine, AFailureEndsOnlyTheFailingRoutine) {
  const ExpectedError error("broken");
  std::string log;
  StartRoutine(Mark(&log, 'a', Throw()));
  StepFrames(3);
  // The awaiting routine goes on after the failure, as if the inner one had ended normally.
  EXPECT_EQ(log, "a");
  EXPECT_EQ(error.Count(), 1);
}

TEST(Routine, CanBeSteppedByHandOrByAnother) {
  std::string log;
  Routine by_hand = Mark(&log, 'h', WaitSeconds(100));
  // Stepping by hand ignores the 100 seconds: the first step reaches the wait and returns true,
  // the second runs to the end and returns false.
  EXPECT_TRUE(by_hand.Step());
  EXPECT_FALSE(by_hand.Step());

  StartRoutine(Drive(Mark(&log, 'b', Mark(&log, 'a', WaitSeconds(1)))));
  StepFrames(9, 0.1f);
  EXPECT_EQ(log, "h");
  // The tenth frame completes the 1 s wait, and both marks follow within it.
  StepFrames(1, 0.1f);
  EXPECT_EQ(log, "hab");
}

#if __has_feature(address_sanitizer)
Routine Hold(int** local) {
  int kept = 0;
  *local = &kept;
  co_await NextFrame();
  ++kept;
}

TEST(Routine, AFreedFrameStaysPoisonedWhileOthersOfItsSizeAreMade) {
  int* stale = nullptr;
  StartRoutine(Hold(&stale)).Stop();
  StepFrames();
  int* other = nullptr;
  const Routine next = StartRoutine(Hold(&other));
  // If the second routine had been given the freed frame's memory, this address would be valid
  // again.
  EXPECT_TRUE(__asan_address_is_poisoned(stale)) << "a use of the freed frame would go unseen";
}
#endif

TEST(Routine, IsNamedAfterItsFunction) {
  // Making a routine runs none of its body; a first step here would write through the null
  // pointer.
  EXPECT_THAT(Count(nullptr).Name(), testing::HasSubstr("Count"));
  EXPECT_THAT(Counter<Shared>().Run(nullptr).Name(), testing::HasSubstr("Run"));
}

TEST(Routine, NeverOutlivesItsObject) {
  int count = 0;
  auto tracked = std::make_unique<Counter<Tracked>>();
  const Routine orphan = StartRoutine(tracked->Run(&count));
  tracked.reset();
  StepFrames();
  EXPECT_EQ(count, 1);
  EXPECT_TRUE(orphan.IsDone());

  auto shared = std::make_shared<Counter<Shared>>();
  const std::weak_ptr weak = shared;
  Routine keeper = StartRoutine(shared->Run(&count));
  shared.reset();
  keeper.Stop();
  // The stopped routine still holds the object until the next frame, which then releases it.
  EXPECT_FALSE(weak.expired());
  StepFrames();
  EXPECT_TRUE(weak.expired());
}

}  // namespace
}  // namespace tavu
