#include "engine/core/routine.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace tavu {

struct RoutineState : std::enable_shared_from_this<RoutineState> {
  std::coroutine_handle<Routine::promise_type> frame;
  std::string_view name;
  Wait wait;
  bool begun = false;
  /// The scheduler steps it, so whoever waits for it only watches.
  bool scheduled = false;
  bool done = false;
  bool paused = false;
  bool executing = false;

  ~RoutineState() { FreeFrame(); }

  void FreeFrame() {
    if (frame) std::exchange(frame, nullptr).destroy();
    wait = {};
  }

  bool IsOrphaned() const {
    const auto& owner = frame.promise().owner_;
    return owner && !owner->IsAlive();
  }

  bool CanStep() {
    if (!done && IsOrphaned()) Stop();
    return !done && !paused && !executing;
  }

  void Resume() {
    begun = true;
    executing = true;
    const bool succeeded = Guarded(name, [this] { frame.resume(); });
    executing = false;
    if (succeeded && !frame.done()) return;
    done = true;
    FreeFrame();
  }

  bool IsWaitOver() {
    if (!begun) return true;
    // An inline routine runs within the poll, and must not find this one ready to be stepped.
    executing = true;
    bool over = false;
    const bool succeeded = Guarded(name, [&] { over = wait.Poll(); });
    executing = false;
    if (!succeeded) Stop();
    return over;
  }

  void Stop();
};

namespace {

struct Scheduler {
  std::vector<Routine> running;
  /// Their frames are kept to the end of the frame, since the code that stopped them may be using their locals.
  std::vector<std::shared_ptr<RoutineState>> stopped;
};

Scheduler& TheScheduler() {
  static auto& scheduler = *new Scheduler;  // Never freed: the frames refer to other static objects.
  return scheduler;
}

}  // namespace

void RoutineState::Stop() {
  if (done) return;
  done = true;
  if (const auto& inner = wait.routine_.state_; inner && !inner->scheduled) inner->Stop();
  TheScheduler().stopped.push_back(shared_from_this());
}

Routine Routine::promise_type::get_return_object(std::source_location function) {
  auto state = std::make_shared<RoutineState>();
  state->frame = std::coroutine_handle<promise_type>::from_promise(*this);
  state->name = function.function_name();
  state_ = state.get();
  return Routine(std::move(state));
}

std::suspend_always Routine::promise_type::await_transform(Wait wait) {
  wait.Begin();
  state_->wait = std::move(wait);
  return {};
}

std::string_view Routine::Name() const { return state_ ? state_->name : std::string_view(); }

bool Routine::IsDone() const { return !state_ || state_->done; }

void Routine::Stop() {
  if (state_) state_->Stop();
}

void Routine::SetPaused(bool paused) {
  if (state_) state_->paused = paused;
}

bool Routine::IsPaused() const { return state_ && state_->paused; }

bool Routine::Step() {
  const auto state = state_;  // The step may overwrite the variable that this is called on.
  if (!state) return false;
  if (state->CanStep()) state->Resume();
  return !state->done;
}

Wait Routine::Current() const { return IsDone() || IsPaused() ? NextFrame() : state_->wait; }

bool Routine::Advance() {
  const auto state = state_;
  if (!state) return false;
  // Asked twice, because an inline routine may have stopped this one or destroyed its owner.
  while (state->CanStep() && state->IsWaitOver() && state->CanStep()) state->Resume();
  return !state->done;
}

void Wait::Begin() {
  frame_ = Time::FrameCount();
  deadline_ = (kind_ == Kind::RealTime ? Time::PreciseRealNow() : Time::PreciseNow()) + seconds_;
}

bool Wait::Poll() {
  const bool is_later_frame = Time::FrameCount() > frame_;
  switch (kind_) {
    case Kind::Frame:
      return is_later_frame;
    case Kind::GameTime:
      return is_later_frame && Time::HasReached(Time::PreciseNow(), deadline_);
    case Kind::RealTime:
      return is_later_frame && Time::HasReached(Time::PreciseRealNow(), deadline_);
    case Kind::Routine:
      return routine_.IsDone() || (!routine_.state_->scheduled && !routine_.Advance());
    case Kind::Condition:
      return condition_();
  }
  return true;
}

Wait WaitSeconds(float seconds) {
  Wait wait;
  wait.kind_ = Wait::Kind::GameTime;
  wait.seconds_ = seconds > 0 ? seconds : 0;
  return wait;
}

Wait WaitRealSeconds(float seconds) {
  Wait wait = WaitSeconds(seconds);
  wait.kind_ = Wait::Kind::RealTime;
  return wait;
}

Wait WaitUntil(std::function<bool()> condition) {
  Wait wait;
  wait.kind_ = Wait::Kind::Condition;
  wait.condition_ = std::move(condition);
  return wait;
}

Routine StartRoutine(Routine routine) {
  if (routine.IsDone() || routine.state_->scheduled) return routine;
  routine.state_->scheduled = true;
  // Listed after its first step, so behind any routine that the step started: it sees that one end in the same frame.
  if (routine.Advance()) TheScheduler().running.push_back(routine);
  return routine;
}

Routine RoutineGroup::Start(Routine routine) {
  std::erase_if(routines_, [](const Routine& other) { return other.IsDone(); });
  routines_.push_back(routine);
  return StartRoutine(std::move(routine));
}

void RoutineGroup::StopAll() {
  for (Routine& routine : std::exchange(routines_, {})) routine.Stop();
}

void Routines::AdvanceAll() {
  std::vector<Routine>& running = TheScheduler().running;
  for (std::size_t i = 0, count = running.size(); i < count; ++i) running[i].Advance();
  std::erase_if(running, [](const Routine& routine) { return routine.IsDone(); });
}

void Routines::FreeStopped() {
  auto& stopped = TheScheduler().stopped;
  while (!stopped.empty()) {
    for (const auto& state : std::exchange(stopped, {})) {
      if (!state->executing) state->FreeFrame();
    }
  }
}

void Routines::StopAll() {
  for (Routine& routine : TheScheduler().running) routine.Stop();
}

}  // namespace tavu
