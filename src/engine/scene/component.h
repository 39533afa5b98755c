#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/reflected.h"
#include "engine/core/routine.h"
#include "engine/scene/scene_object.h"

namespace tavu {

class CloneMap;

/// Behaviour or data on a scene object. The constructor only sets defaults: the object is there from `OnCreated` on.
/// An exception in a callback is logged and the frame goes on. To be authored in a prefab and to keep its fields when
/// cloned, a component is reflected (engine/core/reflect.h).
class Component : public Tracked, public Reflected {
  TAVU_REFLECTED(Component);

  Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  ~Component() override;

  SceneObject& Object() const;
  Transform& GetTransform() const { return Object().GetTransform(); }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// True between `OnEnabled` and `OnDisabled`.
  bool IsActiveAndEnabled() const { return running_; }

  template <class T>
  Handle<T> GetComponent() const {
    return Object().GetComponent<T>();
  }
  template <class T>
  Handle<T> GetComponentInParent(Inactive inactive = Inactive::Skip) const {
    return Object().GetComponentInParent<T>(inactive);
  }
  template <class T>
  Handle<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
    return Object().GetComponentInChildren<T>(inactive);
  }
  template <class T>
  std::vector<Handle<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
    return Object().GetComponentsInChildren<T>(inactive);
  }
  template <class T>
  void GetComponentsInChildren(std::vector<Handle<T>>& into, Inactive inactive = Inactive::Skip) const {
    Object().GetComponentsInChildren(into, inactive);
  }

  /// Removes this component, not its object, at the end of the frame.
  void DestroyComponent();
  void DestroyComponentNow();

  /// Runs the first step now. The routine stops when the object is deactivated or the component destroyed, but not
  /// when the component is disabled. On an inactive object nothing runs.
  Routine StartRoutine(Routine routine);
  void StopAllRoutines();

  /// Calls back after that much game time, even if the object is inactive by then, unless the component is gone.
  /// The name is only for cancelling.
  void CallLater(float seconds, std::function<void()> callback, std::string name = {});
  void CallRepeating(float first_seconds, float interval_seconds, std::function<void()> callback,
                     std::string name = {});
  void CancelCalls();
  void CancelCalls(std::string_view name);
  bool HasPendingCall(std::string_view name) const;

 protected:
  /// Once, when the object is first active, whether or not the component is enabled. All the components, fields and
  /// inner references of an instantiated tree are in place by then.
  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  /// Once, later than the call that enabled it and before its first update.
  virtual void OnStarted() {}
  virtual void OnDisabled() {}
  /// Its object is being switched off, whether or not the component is enabled. It may only reset its own state.
  virtual void OnDeactivated() {}
  /// Only if `OnCreated` ran. Handles to the whole dying tree are still good.
  virtual void OnDestroyed() {}

  /// The object, or one above it, has a new parent. Inactive objects hear these two as well; templates don't.
  /// The version here leaves the component out of later changes, which most components never hear: an override that
  /// calls it hears no more.
  virtual void OnParentChanged() { hears_parent_changes_ = false; }
  /// The object's own children were added to, removed from, reordered, shown or hidden.
  virtual void OnChildrenChanged() {}
  virtual void OnFocusChanged(bool /*focused*/) {}
  virtual void OnQuit() {}

  /// Put on an object, even an inactive one or a template, before any field is set. For wiring that must not wait for
  /// activation, such as a `PositionDriver`; `OnDetached` undoes it.
  virtual void OnAttached() {}
  virtual void OnDetached() {}
  /// Cloning copies the reflected fields; copy any other state here. `source` has this component's type.
  virtual void OnCloned(const Component& /*source*/, const CloneMap& /*clones*/) {}

 private:
  friend class SceneObject;
  friend class Cloner;
  friend class ObjectStore;
  friend class UpdateLists;
  friend class WorldEvents;

  // Override these freely. They are private because the versions here take the component off that update's list,
  // which is why a component without an update costs nothing per frame.
  virtual void FixedUpdate();
  virtual void Update();
  virtual void LateUpdate();

  /// Makes whichever of the created, enabled and disabled calls is due.
  void SyncState();
  void RunDestroyCallbacks();
  void Release();
  /// Runs a callback, logging an exception with the object's path.
  void Call(void (Component::*callback)());

  struct Scheduled;
  Scheduled& GetScheduled();

  SceneObject* object_ = nullptr;
  ComponentFactory factory_ = nullptr;
  std::unique_ptr<Scheduled> scheduled_;
  /// Its place in each update list, or one of `UpdateLists`' markers.
  std::array<int, 3> update_slots_{-1, -1, -1};
  bool enabled_ = true;
  bool created_ = false;
  bool running_ = false;
  bool started_ = false;
  bool doomed_ = false;
  bool dying_ = false;
  bool hears_parent_changes_ = true;
};

}  // namespace tavu
