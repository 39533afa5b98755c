#include "engine/core/routine.h"

#include <array>
#include <new>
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

/// Memory for frames and states, kept by size once freed, and never given back: a fight reaches its most routines at
/// once early. Each thread keeps its own; a block freed on another thread joins that one's.
class RoutineMemory {
 public:
  static void* Take(std::size_t size) {
    const std::size_t kind = KindOf(size);
    if (kind >= kKinds) return ::operator new(size);
    Block*& free = FreeLists()[kind];
    if (!free) return ::operator new(BlockSize(kind));
    Block* const taken = free;
    free = taken->next;
    return taken;
  }
  static void Give(void* memory, std::size_t size) noexcept {
    const std::size_t kind = KindOf(size);
    if (kind >= kKinds) return ::operator delete(memory);
    Block*& free = FreeLists()[kind];
    free = ::new (memory) Block{free};
  }

 private:
  struct Block {
    Block* next;
  };
  static constexpr std::size_t kStep = 64;
  /// Larger frames are rare, and each has its own memory.
  static constexpr std::size_t kKinds = 32;

  static std::size_t KindOf(std::size_t size) {
    // Under AddressSanitizer all goes back to the heap, whose quarantine keeps a freed frame poisoned while the next
    // ones are made: a kept block would be handed out again at once, and a late use of the old frame go unseen.
    if (__has_feature(address_sanitizer)) return kKinds;
    return size == 0 ? 0 : (size - 1) / kStep;
  }
  static std::size_t BlockSize(std::size_t kind) { return (kind + 1) * kStep; }
  static std::array<Block*, kKinds>& FreeLists() {
    thread_local std::array<Block*, kKinds> lists{};
    return lists;
  }
};

template <class T>
struct RoutineAllocator {
  using value_type = T;
  RoutineAllocator() = default;
  template <class U>
  RoutineAllocator(const RoutineAllocator<U>&) {}
  T* allocate(std::size_t count) { return static_cast<T*>(RoutineMemory::Take(count * sizeof(T))); }
  void deallocate(T* memory, std::size_t count) noexcept { RoutineMemory::Give(memory, count * sizeof(T)); }
  bool operator==(const RoutineAllocator&) const = default;
};

struct Scheduler {
  std::vector<Routine> running;
  /// Their frames are kept to the end of the frame, since the code that stopped them may be using their locals.
  std::vector<std::shared_ptr<RoutineState>> stopped;
  /// An empty list with room, for the next ones stopped.
  std::vector<std::shared_ptr<RoutineState>> spare;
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

void* Routine::promise_type::operator new(std::size_t size) { return RoutineMemory::Take(size); }

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  RoutineMemory::Give(frame, size);
}

Routine Routine::promise_type::get_return_object(std::source_location function) {
  auto state = std::allocate_shared<RoutineState>(RoutineAllocator<RoutineState>());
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
  Scheduler& scheduler = TheScheduler();
  while (!scheduler.stopped.empty()) {
    // The emptied list comes back as the next one, so that their memory serves every frame.
    std::vector<std::shared_ptr<RoutineState>> stopped = std::exchange(scheduler.spare, {});
    stopped.swap(scheduler.stopped);
    for (const auto& state : stopped) {
      if (!state->executing) state->FreeFrame();
    }
    stopped.clear();
    scheduler.spare = std::move(stopped);
  }
}

void Routines::StopAll() {
  for (Routine& routine : TheScheduler().running) routine.Stop();
}

}  // namespace tavu
