/*
 * Hands work between threads. Actions posted from any thread wait in a mailbox until `RunQueued`
 * runs them on its caller's thread, and a small pool of workers runs tasks whose completions
 * return through the same mailbox. Tasks may finish in any order, but their completions are posted
 * in the order they were added. `PendingWork` objects keep a count that `WaitForPendingWork` waits
 * on.
 */
#include "engine/core/dispatcher.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/log.h"

namespace tavu {
namespace {

constexpr int kWorkerCount = 3;

struct Mailbox {
  std::mutex mutex;
  std::condition_variable settled;
  std::vector<std::function<void()>> actions;
  int pending_work = 0;
};

Mailbox& TheMailbox() {
  static auto& mailbox = *new Mailbox;  // Never freed: other threads may still post while the program ends.
  return mailbox;
}

class WorkerPool {
 public:
  static WorkerPool& Instance() {
    static WorkerPool pool;
    return pool;
  }

  void Add(std::function<void()> work, std::function<void()> done) {
    auto task = std::make_shared<Task>();
    task->work = std::move(work);
    task->done = std::move(done);
    const std::lock_guard lock(mutex_);
    undelivered_.push_back(task);
    waiting_.push_back(std::move(task));
    wake_.notify_one();
  }

 private:
  struct Task {
    std::function<void()> work;
    std::function<void()> done;
    std::exception_ptr failure;
    bool finished = false;
    // Exists from the task's creation, so the count can't drop to zero between `Add` and a worker
    // taking the task.
    std::optional<PendingWork> pending{std::in_place};
  };

  WorkerPool() {
    for (int i = 0; i < kWorkerCount; ++i) workers_.emplace_back([this](std::stop_token stop) { Serve(stop); });
  }

  void Serve(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    // After a stop request this still returns true while tasks are waiting, so the workers empty
    // the queue before they end.
    while (wake_.wait(lock, stop, [this] { return !waiting_.empty(); })) {
      // The reference outlives the pop because `undelivered_` shares the task until `finished` is
      // set.
      Task& task = *waiting_.front();
      waiting_.pop_front();
      lock.unlock();
      try {
        task.work();
      } catch (...) {
        // An exception leaving the thread's function would end the program, so it is kept for
        // `Complete` to throw again.
        task.failure = std::current_exception();
      }
      lock.lock();
      task.finished = true;
      DeliverFinished();
    }
  }

  void DeliverFinished() {
    // If the second task finishes first, it waits here; once the first one finishes, both are
    // posted in turn.
    while (!undelivered_.empty() && undelivered_.front()->finished) {
      const std::shared_ptr<Task> task = std::move(undelivered_.front());
      undelivered_.pop_front();
      Dispatcher::Post([task] { Complete(*task); });
      // Released only after the post, so that once the count is zero the completions are already
      // in the mailbox.
      task->pending.reset();
    }
  }

  // Takes the functions out, so that whatever they captured is released on the main thread.
  static void Complete(Task& task) {
    const auto work = std::exchange(task.work, nullptr);
    const auto done = std::exchange(task.done, nullptr);
    if (task.failure) Guarded("worker", [&] { std::rethrow_exception(task.failure); });
    if (done) done();
  }

  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::deque<std::shared_ptr<Task>> waiting_;
  std::deque<std::shared_ptr<Task>> undelivered_;
  std::vector<std::jthread> workers_;  // Last, so that they are joined before the rest goes.
};

}  // namespace

PendingWork::PendingWork() {
  Mailbox& mailbox = TheMailbox();
  const std::lock_guard lock(mailbox.mutex);
  ++mailbox.pending_work;
}

PendingWork::~PendingWork() {
  Mailbox& mailbox = TheMailbox();
  const std::lock_guard lock(mailbox.mutex);
  if (--mailbox.pending_work == 0) mailbox.settled.notify_all();
}

void Dispatcher::Post(std::function<void()> action) {
  Mailbox& mailbox = TheMailbox();
  const std::lock_guard lock(mailbox.mutex);
  mailbox.actions.push_back(std::move(action));
}

void Dispatcher::RunOnWorker(std::function<void()> work, std::function<void()> done) {
  WorkerPool::Instance().Add(std::move(work), std::move(done));
}

// True means that completions are queued, not that they have run; that still takes a `RunQueued`.
// False means the limit passed first.
bool Dispatcher::WaitForPendingWork(std::chrono::milliseconds limit) {
  Mailbox& mailbox = TheMailbox();
  std::unique_lock lock(mailbox.mutex);
  return mailbox.settled.wait_for(lock, limit, [&] { return mailbox.pending_work == 0; });
}

void Dispatcher::RunQueued() {
  Mailbox& mailbox = TheMailbox();
  std::vector<std::function<void()>> actions;
  {
    const std::lock_guard lock(mailbox.mutex);
    // Actions run outside the lock, so they may call `Post` without a deadlock. What they post
    // waits for the next call, so an action that posts itself again can't keep this one from
    // returning.
    actions.swap(mailbox.actions);
  }
  for (const auto& action : actions) Guarded("dispatched action", action);
}

}  // namespace tavu
