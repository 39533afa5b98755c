/*
 * Steps the engine clock by chosen frame lengths and checks what follows from it: scaled and real
 * time, fixed steps, dates, timers and the delivery of background results. The random tests check
 * bounds, repeatability and seeding. Game time follows the scale and is capped per frame, while
 * dates and timers follow real time.
 */
#include "engine/core/time.h"

#include <gmock/gmock.h>

#include <future>
#include <random>
#include <set>

#include "engine/core/date_time.h"
#include "engine/core/dispatcher.h"
#include "engine/core/random.h"
#include "engine/core/scope_exit.h"
#include "engine/scene/world.h"
#include "tests/support/engine/expected_error.h"
#include "tests/support/engine/frames.h"

namespace tavu {
namespace {

using testing::ElementsAre;

TEST(Time, ScaleAndStallsBendGameTimeOnly) {
  int fixed_steps = 0;
  const World::HookId hook = World::AddHook(FramePhase::FixedStep, [&] {
    ++fixed_steps;
    EXPECT_EQ(Time::Delta(), Time::kFixedDelta);
  });
  // The hook refers to a local variable, so it has to go before the test returns, even after a
  // failed assertion.
  const ScopeExit remove_hook([&] { World::RemoveHook(hook); });
  Time::SetScale(2);
  StepFrames(5, 0.1f);
  // Five frames of 0.1 s at double speed make one game second, which holds 50 fixed steps.
  EXPECT_EQ(fixed_steps, 50);

  Time::SetScale(0);
  StepFrames(5, 0.1f);
  EXPECT_EQ(fixed_steps, 50);
  EXPECT_EQ(Time::FrameCount(), 10);

  Time::SetScale(1);
  StepFrames(1, 60);
  // The 60 s frame adds only the largest allowed delta to game time, but counts in full as real
  // time: 0.5 + 0.5 + 60 = 61.
  EXPECT_FLOAT_EQ(Time::Now(), 1 + Time::kMaxDelta);
  EXPECT_FLOAT_EQ(Time::RealNow(), 61);
}

TEST(Time, SteppedDateFollowsRealTime) {
  StepFrames(3);
  // With an offset of 3600 s, 22:59 becomes 23:59 local time. Two steps of 45 s then pass midnight
  // by 30 s, into the leap day.
  Time::StepDateFrom(DateTime(2024, 2, 28, 22, 59, 0).UnixSeconds() * 1000, 3600);
  StepFrames(2, 45);
  EXPECT_EQ(Time::LocalNow().ToString(), "2024-02-29 00:00:30");
}

TEST(Time, TimersIgnoreTheScaleAndCanCancelEachOther) {
  Time::SetScale(0);
  std::string calls;
  const Time::TimerId beat = Time::Every(200, [&] { calls += 'b'; });
  const Time::TimerId late = Time::After(490, [&] { calls += 'l'; });
  Time::After(450, [&] {
    // Both this timer and late are due by the frame at 500 ms. This one is due first, so
    // cancelling late must still work within that frame. The beats at 200 and 400 ms have already
    // come.
    calls += 'c';
    Time::Cancel(beat);
    Time::Cancel(late);
  });
  StepFrames(10, 0.1f);
  EXPECT_EQ(calls, "bbc");
}

TEST(Random, KeepsItsBoundsAndRepeatsForASeed) {
  std::set<int> rising, falling;
  for (int i = 0; i < 500; ++i) {
    // For ints the second bound is excluded, whichever way the range runs: 1 to 3 rising, 4 down
    // to 2 falling.
    rising.insert(Random::Range(1, 4));
    falling.insert(Random::Range(4, 1));
    EXPECT_THAT(Random::Range(-2.0f, 3.0f), testing::AllOf(testing::Ge(-2), testing::Le(3)));
  }
  EXPECT_THAT(rising, ElementsAre(1, 2, 3));
  EXPECT_THAT(falling, ElementsAre(2, 3, 4));
  EXPECT_EQ(Random::Range(5, 5), 5);

  Random::Seed(7);
  const int first = Random::Range(INT32_MIN, INT32_MAX);
  const float cosmetic = Random::Cosmetic::Value();
  Random::Seed(7);
  EXPECT_EQ(Random::Cosmetic::Value(), cosmetic);
  for (int i = 0; i < 3; ++i) Random::Cosmetic::InsideUnitCircle();
  // The first time, this number was drawn before any cosmetic one; now four cosmetic draws precede
  // it and it must be the same.
  EXPECT_EQ(Random::Range(INT32_MIN, INT32_MAX), first) << "cosmetic draws leave the game's sequence alone";
}

TEST(Random, AMinstdSeedIsTheOneThatASeedSequenceOfItsWordGives) {
  // The starting words surround the generator's modulus, 2147483647, and the top of 32 bits, where
  // the unsigned addition wraps around to zero.
  for (std::uint32_t word : {0u, 1u, 2u, 17u, 1000u, 2147483647u, 2147483648u, 4294967295u}) {
    for (int step = 0; step < 2000; ++step, word += 7919) {
      std::seed_seq sequence{word};
      const std::minstd_rand expected(sequence);
      EXPECT_EQ(std::minstd_rand(Random::MinstdSeedOf(word)), expected) << word;
    }
  }
}

TEST(Dispatcher, DeliversWorkersResultsInOrderOnTheNextFrame) {
  const ExpectedError error("broken");
  std::promise<void> last_has_run;
  std::vector<int> results;
  const auto keep = [&](int result) { results.push_back(result); };
  Dispatcher::Compute(
      [&] {
        // Blocks until the third job runs, so the first result is ready after the later one and a
        // single worker would hang here.
        last_has_run.get_future().wait();
        return 1;
      },
      keep);
  Dispatcher::Compute([]() -> int { throw std::runtime_error("broken"); }, keep);
  Dispatcher::Compute(
      [&] {
        last_has_run.set_value();
        return 3;
      },
      keep);
  // Nothing in the test waits for the workers, so this one step has to. The failed job delivers no
  // result.
  StepFrames();
  EXPECT_THAT(results, ElementsAre(1, 3));
}

}  // namespace
}  // namespace tavu
