/*
 * Drives a component through its life. SyncState compares the flags with whether the object is
 * active and makes the calls that are due; enabling and destruction both go through it.
 * Destruction runs the callbacks first, then detaches, cancels what was scheduled and retires the
 * component, and leaves the memory to the object store. Routines and delayed calls live in a
 * Scheduled that is made on first use.
 */
#include "engine/scene/component.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/scene/object_store.h"
#include "engine/scene/update_lists.h"

namespace tavu {
namespace {

struct DelayedCall {
  std::string name;
  std::function<void()> callback;
  std::optional<float> interval;
  Routine routine;
  bool pending = true;
};

// Takes its own reference: a one-time callback that schedules another call makes AddCall drop this
// one from the list while it still runs.
Routine RunDelayedCall(Ref<DelayedCall> call, float seconds) {
  double deadline = Time::PreciseNow() + seconds;
  do {
    co_await WaitSeconds(static_cast<float>(deadline - Time::PreciseNow()));
    if (call->interval) {
      deadline = Time::NextRepeat(Time::PreciseNow(), deadline, *call->interval);
    } else {
      // Cleared before the callback, so that this call no longer counts for HasPendingCall inside
      // it.
      call->pending = false;
    }
    Guarded("delayed call", call->callback);
  } while (call->pending);
}

}  // namespace

struct Component::Scheduled {
  RoutineGroup routines;
  std::vector<Ref<DelayedCall>> calls;

  void AddCall(float seconds, std::optional<float> interval, std::function<void()> callback, std::string name) {
    // Finished calls are swept here, when the next one is added.
    std::erase_if(calls, [](const Ref<DelayedCall>& call) { return !call->pending; });
    const auto call = MakeRef<DelayedCall>(std::move(name), std::move(callback), interval);
    calls.push_back(call);
    // Started outside the group, so StopAllRoutines leaves delayed calls running.
    call->routine = tavu::StartRoutine(RunDelayedCall(call, seconds));
  }

  void CancelCalls(std::optional<std::string_view> name) {
    for (const Ref<DelayedCall>& call : calls) {
      if (name && call->name != *name) continue;
      call->pending = false;
      call->routine.Stop();
    }
  }

  ~Scheduled() { CancelCalls({}); }
};

TAVU_REFLECT(Component, void, enabled_);

Component::Component() = default;
Component::~Component() = default;

SceneObject& Component::Object() const {
  if (!object_) ThrowEmptyAccess("the object of a component that is on none");
  return *object_;
}

void Component::SetEnabled(bool enabled) {
  // Without an object only the flag changes.
  if (std::exchange(enabled_, enabled) == enabled || !object_) return;
  object_->MarkChanged();
  SyncState();
}

void Component::DestroyComponent() {
  if (!std::exchange(doomed_, true)) ObjectStore::Instance().DestroyLater(*this);
}

void Component::DestroyComponentNow() {
  // Also stops a destroy callback from starting the destruction again.
  if (dying_) return;
  RunDestroyCallbacks();
  if (IsRetired()) return;  // A callback destroyed the whole object.
  Release();
  auto& components = Object().components_;
  const auto self = std::ranges::find(components, this, &Ref<Component>::Get);
  // The store takes a second reference before the erase, which could otherwise free this component
  // in the middle of its own method.
  ObjectStore::Instance().FreeLater(*self);
  components.erase(self);
  object_->MarkChanged();
}

Routine Component::StartRoutine(Routine routine) {
  if (!IsRetired() && Object().ActiveInHierarchy()) return GetScheduled().routines.Start(std::move(routine));
  LogWarning("{} was not started: {} is inactive", routine.Name(), Object().Path());
  routine.Stop();
  return routine;
}

void Component::StopAllRoutines() {
  if (scheduled_) scheduled_->routines.StopAll();
}

void Component::CallLater(float seconds, std::function<void()> callback, std::string name) {
  if (!IsRetired()) GetScheduled().AddCall(seconds, {}, std::move(callback), std::move(name));
}

void Component::CallRepeating(float first_seconds, float interval_seconds, std::function<void()> callback,
                              std::string name) {
  if (!IsRetired()) GetScheduled().AddCall(first_seconds, interval_seconds, std::move(callback), std::move(name));
}

void Component::CancelCalls() {
  if (scheduled_) scheduled_->CancelCalls({});
}

void Component::CancelCalls(std::string_view name) {
  if (scheduled_) scheduled_->CancelCalls(name);
}

bool Component::HasPendingCall(std::string_view name) const {
  return scheduled_ && std::ranges::any_of(scheduled_->calls, [&](const Ref<DelayedCall>& call) {
           return call->pending && call->name == name;
         });
}

void Component::FixedUpdate() { UpdateLists::Instance().Exclude(*this, UpdateLists::kFixedUpdate); }

void Component::Update() { UpdateLists::Instance().Exclude(*this, UpdateLists::kUpdate); }

void Component::LateUpdate() { UpdateLists::Instance().Exclude(*this, UpdateLists::kLateUpdate); }

// The flags are set before each callback, so a nested call sees the new state and repeats nothing.
// A disabled component on an active object gets OnCreated but not OnEnabled.
void Component::SyncState() {
  const auto is_live = [this] { return !dying_ && object_->ActiveInHierarchy(); };
  if (!created_ && is_live()) {
    created_ = true;
    Call(&Component::OnCreated);
  }

  // Asked afresh, because OnCreated may have switched the object off or destroyed it.
  const bool should_run = enabled_ && is_live();
  if (std::exchange(running_, should_run) == should_run) return;
  if (should_run) {
    UpdateLists::Instance().OnEnabled(*this);
    Call(&Component::OnEnabled);
  } else {
    UpdateLists::Instance().OnDisabled(*this);
    Call(&Component::OnDisabled);
  }
}

void Component::RunDestroyCallbacks() {
  // Makes is_live false, so the sync below can only disable, never create.
  dying_ = true;
  SyncState();
  if (created_) Call(&Component::OnDestroyed);
}

void Component::Release() {
  if (IsRetired()) return;
  // Detaching comes first, so that whatever it schedules is cancelled too.
  Call(&Component::OnDetached);
  StopAllRoutines();
  CancelCalls();
  Retire();
}

// The component must be on an object, as the log line reads its path.
void Component::Call(void (Component::*callback)()) {
  try {
    (this->*callback)();
  } catch (...) {
    LogCurrentException(fmt::format("{} on {}", ReflectedType().Name(), object_->Path()));
  }
}

Component::Scheduled& Component::GetScheduled() {
  if (!scheduled_) scheduled_ = std::make_unique<Scheduled>();
  return *scheduled_;
}

}  // namespace tavu
