/*
 * Starts each test from the same random seed and the same date, so that a failure can be repeated.
 */
#include "tests/support/engine/test_start.h"

#include <cstdio>

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "tests/support/engine/program_state.h"

namespace tavu {
namespace {

void Start() {
  Random::Seed(TestSeed());
  Time::StepDateFrom(kTestStartMilliseconds);
}

class StartAlike : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { Start(); }
  void OnTestEnd(const testing::TestInfo& test) override {
    // The seed is printed only for a failed test, as the means to run it again.
    if (test.result()->Failed()) {
      std::printf("It drew from seed %llu; TAVU_TEST_SEED sets another.\n",
                  static_cast<unsigned long long>(TestSeed()));
    }
  }
};

}  // namespace

testing::TestEventListener* StartEachTestAlike() {
  // kTest is the lowest order, so this runs after the world's reset, which would otherwise undo
  // the date.
  ProgramState::AddReset("test start", ProgramState::kTest, Start);
  return new StartAlike;
}

}  // namespace tavu
