/*
 * Checks jobs that run coroutines, with and without pooling, and the per-frame update list.
 * Routines write a letter before and after a wait, and completion adds 'K' for a killed job or '.'
 * for one that ran out, so a single string shows the order of events.
 */
#include "shell/job.h"

#include <gmock/gmock.h>

#include "shell/update_manager.h"
#include "tests/support/engine/expected_error.h"
#include "tests/support/engine/frames.h"

namespace tavu {
namespace {

class JobTest : public testing::TestWithParam<bool> {
 protected:
  JobTest() { JobManager::Instance().UseJobPool = GetParam(); }

  Routine Say(char before, float seconds, char after) {
    trace += before;
    co_await WaitSeconds(seconds);
    trace += after;
  }
  Handle<Job> Watched(Handle<Job> job) {
    job->jobComplete.Add([this](const JobCompleteEventArgs& end) { trace += end.isKilled ? 'K' : '.'; });
    return job;
  }

  std::string trace;
};
INSTANTIATE_TEST_SUITE_P(Pooled, JobTest, testing::Bool());

TEST_P(JobTest, AKilledJobCompletesWhenItsWaitIsOver) {
  // Killing doesn't cut the wait short: completion comes after the full 5 s, and 'b' is never
  // written.
  Watched(Job::Make(Say('a', 5, 'b')))->KillJob();
  StepSeconds(4);
  EXPECT_EQ(trace, "a");
  StepSeconds(1.1f);
  EXPECT_EQ(trace, "aK");
}

TEST_P(JobTest, APausedJobTakesNoStep) {
  const Handle<Job> job = Watched(Job::Make(Say('a', 1, 'b')));
  job->PauseJob();
  StepSeconds(2);
  EXPECT_EQ(trace, "a");
  // The wait ran out during the pause, so the held step follows within one frame.
  job->UnPauseJob();
  StepFrames();
  EXPECT_EQ(trace, "ab.");
}

TEST_P(JobTest, ChildrenRunLastFirstAndLeaveNoEntries) {
  const Handle<Job> parent = Watched(Job::Make(Say('p', 0.1f, 'P')));
  parent->CreateAndAddChildJob(Say('a', 0.1f, 'A'));
  parent->RemoveChildJob(parent->CreateAndAddChildJob(Say('x', 0.1f, 'X')));
  parent->CreateAndAddChildJob(Say('b', 0.1f, 'B'));
  ASSERT_TRUE(StepUntil([&] { return trace == "pPb"; }));
  // Parent, 'a' and 'b' are all unfinished here, yet only two are counted.
  EXPECT_EQ(JobManager::Instance().JobCount(), 2);
  StepSeconds(1);
  EXPECT_EQ(trace, "pPbBaA.");
  EXPECT_EQ(JobManager::Instance().JobCount(), 0);
}

TEST_P(JobTest, KillingAnEndedJobSparesTheNextOne) {
  Handle<Job> ended = Job::Make(Say('a', 0.1f, 'A'));
  // This kill falls due after the job has ended by itself. Neither it nor the explicit Kill below
  // may hit 'b', even if pooling reuses the ended job's object.
  ended->KillJob(0.5f);
  StepSeconds(0.2f);
  Job::Make(Say('b', 1, 'B'));
  Job::Kill(ended);
  Job::Make(Say('c', 1, 'C'))->KillJob(0.5f);
  StepSeconds(1.1f);
  EXPECT_EQ(trace, "aAbcB");
}

Routine StopAllThenStart(Routine next) {
  // Waits a frame so that the stop comes from inside a running job step.
  co_await NextFrame();
  JobManager::Instance().StopAllJob();
  Job::Make(next);
}

TEST_P(JobTest, StoppingAllFromInsideAJobRaisesNoCompletion) {
  const Handle<Job> other = Watched(Job::Make(Say('a', 0.5f, 'A')));
  Watched(Job::Make(StopAllThenStart(Say('n', 0.5f, 'N'))));
  StepSeconds(1);
  // Neither 'K' nor '.' appears: stopping all drops the jobs without raising completion, while the
  // one started afterwards runs to its end.
  EXPECT_EQ(trace, "anN");
  EXPECT_FALSE(other);
  EXPECT_EQ(JobManager::Instance().JobCount(), 0);
}

Routine Fail() {
  throw std::runtime_error("broken step");
  // Never reached, but it makes this a coroutine, so the exception comes out when the job runs the
  // routine and not when Fail() is called.
  co_return;
}

TEST_P(JobTest, AFailingRoutineEndsItsJob) {
  ExpectedError error("broken step");
  EXPECT_FALSE(Job::Make(Fail()));
  EXPECT_EQ(JobManager::Instance().JobCount(), 0);
}

TEST(UpdateManager, CallsEachObjectOnceEvenWhenOneLeavesMidPass) {
  struct Once final : IUpdateObject {
    void OnUpdate() override {
      ++calls;
      UpdateManager::Instance().RemoveUpdateObject(this);
    }
    int calls = 0;
  } first, second;
  // "first" is added twice but held once. Its removal during the pass must not make the pass skip
  // "second".
  for (Once* object : {&first, &first, &second}) UpdateManager::Instance().AddUpdateObject(object);
  StepFrames();
  EXPECT_EQ(second.calls, 1);
  StepFrames();
  EXPECT_EQ(first.calls, 1);
}

}  // namespace
}  // namespace tavu
