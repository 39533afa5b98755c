#pragma once

#include <coroutine>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/ref.h"

namespace tavu {

class Wait;
struct RoutineState;

/// Something that finishes on a later frame, such as a load. A routine can `co_await` a `Ref` to one.
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;

  virtual bool IsDone() const = 0;
  /// From 0 to 1.
  virtual float Progress() const { return IsDone() ? 1.0f : 0.0f; }
};

/// A coroutine that is stepped once a frame. Copies name the same routine; a default one counts as done.
///
///     Routine Door::Open(float seconds) {
///       co_await WaitSeconds(seconds);
///       co_await Swing();  // Another routine, run to its end.
///       co_await NextFrame();
///     }
///     opening_ = StartRoutine(Open(2));
///
/// Take arguments by value, and never make a capturing lambda a coroutine. `this` is safe where the class allows: a
/// member routine of a `Tracked` class (any component) stops once its object is gone, and one of a class that derives
/// from `std::enable_shared_from_this` keeps its object alive. An exception is logged and ends the routine.
class Routine {
 public:
  class promise_type;

  Routine() = default;

  /// Names the coroutine function, so it is the same for all routines made from one.
  std::string_view Name() const;
  /// True once it has ended, failed or been stopped.
  bool IsDone() const;
  explicit operator bool() const { return state_ != nullptr; }
  bool operator==(const Routine&) const = default;

  /// Ends it, with any routine that it runs inline. From inside itself, the code up to the next wait still runs.
  void Stop();
  /// A paused routine takes no step, though the time that it waits for goes on passing.
  void SetPaused(bool paused);
  bool IsPaused() const;

  /// Stepping by hand: runs to the next `co_await`, whatever it was waiting for, and returns false at the end. One
  /// routine drives another with `while (inner.Step()) co_await inner.Current();`.
  bool Step();
  /// What the last step asked to wait for.
  Wait Current() const;
  /// Steps for as long as the waits are over, as the scheduler does each frame; returns false at the end.
  bool Advance();

 private:
  friend class Wait;
  friend struct RoutineState;
  friend Routine StartRoutine(Routine routine);

  explicit Routine(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}

  std::shared_ptr<RoutineState> state_;
};

/// What a routine waits for. Frames and seconds always take at least one frame; a routine, operation or condition
/// that is already over takes none.
class Wait {
 public:
  /// The next frame.
  Wait() = default;
  /// The end of a routine. One that nobody has started runs inline, as part of the waiting one.
  Wait(Routine routine) : kind_(Kind::Routine), routine_(std::move(routine)) {}
  template <std::derived_from<AsyncOperation> T>
  Wait(Ref<T> operation)
      : kind_(Kind::Condition), condition_([operation] { return !operation || operation->IsDone(); }) {}

 private:
  friend class Routine;
  friend struct RoutineState;
  friend Wait WaitSeconds(float seconds);
  friend Wait WaitRealSeconds(float seconds);
  friend Wait WaitUntil(std::function<bool()> condition);

  enum class Kind { Frame, GameTime, RealTime, Routine, Condition };

  void Begin();
  bool Poll();

  Kind kind_ = Kind::Frame;
  float seconds_ = 0;
  int frame_ = 0;
  double deadline_ = 0;
  Routine routine_;
  std::function<bool()> condition_;
};

inline Wait NextFrame() { return {}; }
/// Game seconds, which follow the time scale.
Wait WaitSeconds(float seconds);
Wait WaitRealSeconds(float seconds);
/// Asks at once and then every frame.
Wait WaitUntil(std::function<bool()> condition);

/// Runs the first step now and the others as their waits end. Components have their own `StartRoutine`.
Routine StartRoutine(Routine routine);

/// Routines that are stopped together, at the latest when the group goes.
class RoutineGroup {
 public:
  RoutineGroup() = default;
  RoutineGroup(const RoutineGroup&) = delete;
  RoutineGroup& operator=(const RoutineGroup&) = delete;
  ~RoutineGroup() { StopAll(); }

  Routine Start(Routine routine);
  void StopAll();

 private:
  std::vector<Routine> routines_;
};

/// For the frame loop.
namespace Routines {
void AdvanceAll();
void FreeStopped();
void StopAll();
}  // namespace Routines

class Routine::promise_type {
 public:
  promise_type() = default;
  /// The compiler passes the object of a member coroutine first.
  template <class Self, class... Arguments>
  explicit promise_type(Self& self, Arguments&...) {
    if constexpr (std::is_convertible_v<Self*, const Tracked*>) {
      owner_ = static_cast<const Tracked&>(self).CurrentLifetime();
    }
    if constexpr (requires { self.weak_from_this().lock(); }) kept_owner_ = self.weak_from_this().lock();
  }

  /// Frames come and go by the dozen in a frame of battle, so freed ones are kept for the next of their size.
  static void* operator new(std::size_t size);
  static void operator delete(void* frame, std::size_t size) noexcept;

  Routine get_return_object(std::source_location function = std::source_location::current());
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  std::suspend_always await_transform(Wait wait);
  void return_void() {}
  void unhandled_exception() { throw; }

 private:
  friend struct RoutineState;

  RoutineState* state_ = nullptr;
  std::optional<Lifetime> owner_;
  std::shared_ptr<const void> kept_owner_;
};

}  // namespace tavu
