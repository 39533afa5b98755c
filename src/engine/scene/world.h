#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace tavu {

/// The parts of a frame, in order. A phase's hooks run after the world's own work in it.
enum class FramePhase {
  Input,       ///< Hooks only; then come millisecond timers, the dispatcher's queue and starts.
  FixedStep,   ///< After `FixedUpdate`, once for each fixed step: trigger contacts.
  Update,      ///< After `Update`; then come routines and delayed calls.
  Animation,   ///< Hooks only: animators, clips.
  LateUpdate,  ///< After `LateUpdate`.
  Draw,        ///< Hooks only.
  EndOfFrame,  ///< After deferred destruction.
};

/// All live scene objects, and the frame that drives them.
namespace World {

/// Runs one frame that covers so much real time.
void Step(float real_seconds);

enum class HookId : std::uint64_t { None = 0 };

/// Adds work to every frame until it is removed. Hooks run by rising `order`, then in the order of adding.
HookId AddHook(FramePhase phase, std::function<void()> hook, int order = 0);
/// Also from inside a hook, itself included: a hook removed then runs no more.
void RemoveHook(HookId hook);

/// Passes the program's focus and quit on to the components of active objects.
void NotifyFocusChanged(bool focused);
void NotifyQuit();
/// Destroys every live object and stops every routine, as a program does before it ends.
void Clear();

/// A snapshot of the objects that have no parent, active or not.
std::vector<Handle<SceneObject>> Roots();
/// The first active object of that name, depth first; "A/B" finds a B directly under an A.
Handle<SceneObject> Find(std::string_view name);
Handle<SceneObject> FindWithTag(std::string_view tag);
std::vector<Handle<SceneObject>> FindAllWithTag(std::string_view tag);

template <class T>
std::vector<Handle<T>> FindComponents(Inactive inactive = Inactive::Skip) {
  std::vector<Handle<T>> found;
  for (const Handle<SceneObject>& root : Roots()) {
    if (inactive == Inactive::Skip && !root->ActiveSelf()) continue;
    for (const Handle<T>& match : root->GetComponentsInChildren<T>(inactive)) found.push_back(match);
  }
  return found;
}

template <class T>
Handle<T> FindComponent(Inactive inactive = Inactive::Skip) {
  for (const Handle<SceneObject>& root : Roots()) {
    if (inactive == Inactive::Skip && !root->ActiveSelf()) continue;
    if (Handle<T> match = root->GetComponentInChildren<T>(inactive)) return match;
  }
  return {};
}

}  // namespace World
}  // namespace tavu
