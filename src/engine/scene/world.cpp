/*
 * Runs each frame as a fixed chain of timers, component updates, routines and hooks, and searches
 * the live scene objects. `Step` sets the order; `RunPhase` runs one kind of update, then that
 * phase's hooks, then waiting starts. Hooks sit in one ordered map per phase, and removals asked
 * for while any hook runs wait in a shared list until the outermost run ends. Name and tag
 * searches share one depth-first walk over active objects.
 */
#include "engine/scene/world.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/dispatcher.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/object_store.h"
#include "engine/scene/update_lists.h"

namespace tavu {

/// Reaches the components' program-wide callbacks.
class WorldEvents {
 public:
  static void FocusChanged(bool focused) {
    for (const Handle<Component>& component : World::FindComponents<Component>()) {
      if (component) Guarded("focus change", [&] { component->OnFocusChanged(focused); });
    }
  }

  static void Quit() {
    for (const Handle<Component>& component : World::FindComponents<Component>()) {
      if (component) component->Call(&Component::OnQuit);
    }
  }
};

namespace World {
namespace {

struct Hook {
  HookId id;
  std::function<void()> run;
};
using Hooks = std::multimap<int, Hook>;
// Holds only while `EndOfFrame` is the last phase: one declared after it would index past the
// array in `HooksOf`.
constexpr int kPhaseCount = static_cast<int>(FramePhase::EndOfFrame) + 1;

Hooks& HooksOf(FramePhase phase) {
  static std::array<Hooks, kPhaseCount> hooks;
  return hooks[static_cast<int>(phase)];
}

// Starts run between all the parts of a frame, so that nothing is animated or drawn before it has started.
void RunStarts() { UpdateLists::Instance().RunStarts(); }

// A hook removed while hooks run is only skipped until they are done, since the running one may be it.
int running_hooks = 0;

std::vector<HookId>& RemovedHooks() {
  static std::vector<HookId> removed;
  return removed;
}

bool IsRemoved(HookId hook) { return std::ranges::find(RemovedHooks(), hook) != RemovedHooks().end(); }

// An id doesn't tell its phase, so all the maps are searched; an unknown id erases nothing.
void EraseHook(HookId hook) {
  for (int phase = 0; phase < kPhaseCount; ++phase) {
    std::erase_if(HooksOf(static_cast<FramePhase>(phase)), [&](const auto& entry) { return entry.second.id == hook; });
  }
}

void RunHooks(FramePhase phase) {
  ++running_hooks;
  for (const auto& [order, hook] : HooksOf(phase)) {
    if (!IsRemoved(hook.id)) Guarded("frame hook", hook.run);
  }
  // A hook may itself lead to another run of hooks. Only the outermost erases, as the outer loops
  // still stand on entries of these maps.
  if (--running_hooks > 0) return;
  for (const HookId hook : std::exchange(RemovedHooks(), {})) EraseHook(hook);
}

void RunPhase(UpdateLists::Kind updates, FramePhase phase) {
  UpdateLists::Instance().Run(updates);
  RunHooks(phase);
  RunStarts();
}

void DestroyAndFree() {
  ObjectStore& store = ObjectStore::Instance();
  store.DestroyDoomed();
  Routines::FreeStopped();  // First, since their locals may point into the objects.
  store.FreeDead();
}

/// Visits active objects, depth first, until the visitor returns true.
bool VisitActive(const std::vector<SceneObject*>& objects, const std::function<bool(SceneObject&)>& visit) {
  for (SceneObject* object : objects) {
    // An inactive object cuts off its whole subtree, so testing each object's own flag is enough.
    if (object->ActiveSelf() && (visit(*object) || VisitActive(object->ChildList(), visit))) return true;
  }
  return false;
}

const std::vector<SceneObject*>& LiveRoots() { return ObjectStore::Instance().Roots(false); }

}  // namespace

void Step(float real_seconds) {
  Time::BeginFrame(real_seconds);
  RunHooks(FramePhase::Input);
  Time::RunDueTimers();
  Dispatcher::RunQueued();
  RunStarts();
  while (Time::NextFixedStep()) RunPhase(UpdateLists::kFixedUpdate, FramePhase::FixedStep);
  RunPhase(UpdateLists::kUpdate, FramePhase::Update);
  Routines::AdvanceAll();
  RunStarts();
  RunHooks(FramePhase::Animation);
  RunStarts();
  RunPhase(UpdateLists::kLateUpdate, FramePhase::LateUpdate);
  // No starts follow from here on: a component enabled by a Draw or EndOfFrame hook starts in the
  // next `Step`, after its Input hooks, timers and queue.
  RunHooks(FramePhase::Draw);
  DestroyAndFree();
  RunHooks(FramePhase::EndOfFrame);
}

HookId AddHook(FramePhase phase, std::function<void()> hook, int order) {
  static std::uint64_t last_id = 0;
  const HookId id{++last_id};
  // Equal orders keep their order of adding: 0, -5, 0 run as -5, first 0, second 0. Adding from
  // inside a hook leaves the running loop valid; a hook for the same phase still runs in that pass
  // unless its order is lower than the running one's.
  HooksOf(phase).emplace(order, Hook{id, std::move(hook)});
  return id;
}

void RemoveHook(HookId hook) {
  if (running_hooks > 0) {
    RemovedHooks().push_back(hook);
  } else {
    EraseHook(hook);
  }
}

void NotifyFocusChanged(bool focused) { WorldEvents::FocusChanged(focused); }

void NotifyQuit() { WorldEvents::Quit(); }

void Clear() {
  for (const Handle<SceneObject>& root : Roots()) root->Destroy();
  ObjectStore::Instance().DestroyDoomed();
  Routines::StopAll();
  DestroyAndFree();
}

std::vector<Handle<SceneObject>> Roots() { return {LiveRoots().begin(), LiveRoots().end()}; }

Handle<SceneObject> Find(std::string_view name) {
  const std::size_t slash = name.find('/');
  Handle<SceneObject> found;
  const bool is_found = VisitActive(LiveRoots(), [&](SceneObject& object) {
    if (object.Name() != name.substr(0, slash)) return false;
    // For "A/B/C", an object named "A" is asked for its child "B/C". If that is missing or
    // inactive, the walk goes on to the next "A".
    found = slash == std::string_view::npos ? &object : object.FindChild(name.substr(slash + 1));
    return found && found->ActiveInHierarchy();
  });
  // `found` may still hold an inactive match from the last candidate, so the walk's result
  // decides.
  return is_found ? found : nullptr;
}

Handle<SceneObject> FindWithTag(std::string_view tag) {
  Handle<SceneObject> found;
  VisitActive(LiveRoots(), [&](SceneObject& object) {
    if (object.Tag() == tag) found = &object;
    return static_cast<bool>(found);
  });
  return found;
}

std::vector<Handle<SceneObject>> FindAllWithTag(std::string_view tag) {
  std::vector<Handle<SceneObject>> found;
  VisitActive(LiveRoots(), [&](SceneObject& object) {
    if (object.Tag() == tag) found.emplace_back(&object);
    return false;
  });
  return found;
}

}  // namespace World
}  // namespace tavu
