#pragma once

#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/signal.h"
#include "shell/object_pool.h"

namespace tavu {

class Job;

struct JobCompleteEventArgs {
  Handle<Job> job;
  bool isKilled = false;
};

/// A routine that can be paused, killed, followed by child jobs and watched for its end.
///
///     Job::Kill(flashJob_);  // A Handle<Job>, which is empty once its job has ended.
///     flashJob_ = Job::Make(Flash(color));
class Job final : public IObjectPoolMethods {
 public:
  /// Starting runs the first step, so the handle is already empty if the routine never waits.
  static Handle<Job> Make(Routine routine, bool shouldStart = true);
  /// Kills the job if there still is one, and empties the handle.
  static void Kill(Handle<Job>& job);

  /// The same for all jobs made from one coroutine function.
  std::string_view Name() const { return routine_.Name(); }
  bool IsRunning() const { return isRunning_; }
  bool IsPaused() const { return isPaused_; }

  void StartJob();
  /// Starts it when awaited, and ends with it.
  Routine StartAsCorutine();
  /// The wait in progress runs out, but no further step is taken.
  void PauseJob() { isPaused_ = true; }
  void UnPauseJob() { isPaused_ = false; }
  /// No further step is taken; the job completes when the wait in progress is over.
  void KillJob();
  /// The delay is real time.
  void KillJob(float delayInSeconds);

  /// Children run after the routine, one at a time, the last added first.
  void AddChildJob(Handle<Job> childJob) { children_.push_back(childJob); }
  void RemoveChildJob(Handle<Job> childJob);
  Handle<Job> CreateAndAddChildJob(Routine routine);

  /// Raised once, as the job ends.
  Signal<const JobCompleteEventArgs&> jobComplete;

 private:
  friend class JobManager;

  Routine DoWorkJob();
  void Recycle() override;

  Routine routine_;
  Routine work_;
  std::vector<Handle<Job>> children_;
  /// Its own owner until it ends, since callers only hold handles.
  Ref<Job> self_;
  bool isRunning_ = false;
  bool isPaused_ = false;
  bool wasKilled_ = false;
};

/// Knows every started job.
class JobManager {
 public:
  static JobManager& Instance();

  int JobCount() const { return static_cast<int>(jobs_.size()); }
  /// In the order of starting.
  const std::vector<Handle<Job>>& Jobs() const { return jobs_; }
  /// Drops every started job where it stands, with no completion event.
  void StopAllJob();

  /// Whether job objects are reused.
  bool UseJobPool = false;

 private:
  friend class Job;

  std::vector<Handle<Job>> jobs_;
};

}  // namespace tavu
