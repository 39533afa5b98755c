#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace tavu {

/// Says, for as long as it lives, that another thread owes the main thread something: a worker's result, a loopback
/// reply. A stepped run holds game time until none is left. Publish the result before letting go of it.
class PendingWork {
 public:
  PendingWork();
  ~PendingWork();
  PendingWork(const PendingWork&) = delete;
  PendingWork& operator=(const PendingWork&) = delete;
};

/// The way from other threads to the main one, and a pool of workers.
namespace Dispatcher {

/// Runs the action on the main thread as the next frame begins. Any thread may post.
void Post(std::function<void()> action);

/// Runs `work` on a worker, then `done` on the main thread. The `done`s run in the order of these calls, however the
/// workers finish. If `work` throws, that is logged and `done` still runs.
void RunOnWorker(std::function<void()> work, std::function<void()> done = {});

/// `RunOnWorker` for work with a result; `done` is skipped if `work` throws.
template <class Work, class Done>
void Compute(Work work, Done done) {
  auto result = std::make_shared<std::optional<std::invoke_result_t<Work&>>>();
  RunOnWorker([result, work = std::move(work)]() mutable { result->emplace(work()); },
              [result, done = std::move(done)]() mutable {
                if (*result) done(std::move(**result));
              });
}

/// Blocks until no `PendingWork` is left; false if the limit came first.
bool WaitForPendingWork(std::chrono::milliseconds limit = std::chrono::seconds(2));

/// For the frame loop: runs what was posted before this call.
void RunQueued();

}  // namespace Dispatcher
}  // namespace tavu
