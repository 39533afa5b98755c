#include "shell/job.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/scope_exit.h"
#include "engine/core/time.h"
#include "shell/while_alive.h"

namespace tavu {

Handle<Job> Job::Make(Routine routine, bool shouldStart) {
  const Ref<Job> job =
      JobManager::Instance().UseJobPool ? ObjectPool<Job>::Instance().GetObjectFromPool() : MakeRef<Job>();
  job->self_ = job;
  job->routine_ = std::move(routine);
  const Handle<Job> handle = job.Get();
  if (shouldStart) job->StartJob();
  return handle;
}

void Job::Kill(Handle<Job>& job) {
  if (job) job->KillJob();
  job.Reset();
}

void Job::StartJob() {
  isRunning_ = true;
  if (work_) return;
  JobManager::Instance().jobs_.push_back(this);
  work_ = DoWorkJob();
  StartRoutine(work_);
}

Routine Job::StartAsCorutine() {
  // A plain function, because a member routine would be stopped as the job ends, before it could finish.
  return [](Handle<Job> job) -> Routine {
    if (job) job->StartJob();
    if (job) co_await job->work_;
  }(this);
}

void Job::KillJob() {
  wasKilled_ = true;
  isRunning_ = false;
  isPaused_ = false;
}

void Job::KillJob(float delayInSeconds) {
  if (delayInSeconds == 0) {
    KillJob();
  } else {
    Time::After(TruncateToInt(delayInSeconds * 1000), WhileAlive(this, [this] { KillJob(); }));
  }
}

void Job::RemoveChildJob(Handle<Job> childJob) {
  // Nothing else would ever end a child that hasn't started.
  if (std::erase(children_, childJob) > 0 && childJob && !childJob->work_) childJob->Recycle();
}

Handle<Job> Job::CreateAndAddChildJob(Routine routine) {
  const Handle<Job> child = Make(std::move(routine), false);
  AddChildJob(child);
  return child;
}

Routine Job::DoWorkJob() {
  // Any step may stop all jobs, after which this object may already be serving another routine.
  const Handle<Job> job = this;
  const auto drop = [job] {
    if (!job) return;
    std::erase(JobManager::Instance().jobs_, job);
    job->Recycle();
  };
  // Stopping all routines, as a program does at its end, drops the job too: nothing else owns it.
  const ScopeExit dropIfStopped(drop);
  while (isRunning_) {
    if (isPaused_) {
      co_await NextFrame();
      continue;
    }
    Routine routine = routine_;
    if (routine.Step()) {
      co_await routine.Current();
      continue;
    }
    while (job && !children_.empty()) {
      const Handle<Job> child = children_.back();
      children_.pop_back();
      if (child) co_await child->StartAsCorutine();
    }
    if (!job) co_return;
    isRunning_ = false;
  }
  Guarded(Name(), [&] { jobComplete.Raise({job, wasKilled_}); });
  drop();
}

void Job::Recycle() {
  const Ref<Job> self = std::exchange(self_, nullptr);
  std::exchange(routine_, {}).Stop();
  work_ = {};
  for (const Handle<Job>& child : std::exchange(children_, {})) {
    if (child && !child->work_) child->Recycle();
  }
  jobComplete.Clear();
  isRunning_ = isPaused_ = wasKilled_ = false;
  ExpireHandles();
  Dispose();
}

JobManager& JobManager::Instance() {
  static JobManager manager;
  return manager;
}

void JobManager::StopAllJob() {
  for (const Handle<Job>& job : std::exchange(jobs_, {})) {
    job->work_.Stop();
    job->Recycle();
  }
}

}  // namespace tavu
