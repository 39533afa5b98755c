#pragma once

#include <string>
#include <string_view>

#include "engine/scene/world.h"

namespace tavu {

/// The one registered component of a type.
///
///     JobManager& JobManager::Instance() { return Singleton<JobManager>::FindOrCreate("JobManager"); }
///     void JobManager::OnStarted() {
///       if (Singleton<JobManager>::Claim(*this)) Object().KeepAcrossScenes();
///     }
template <class T>
class Singleton {
 public:
  /// Empty if none is registered or it has been destroyed.
  static Handle<T> Registered() { return Slot(); }
  static void Register(T& component) { Slot() = Handle<T>(&component); }

  /// The registered one; else one on an active object, which becomes the registered one; else empty.
  static Handle<T> Find() {
    if (!Slot()) Slot() = World::FindComponent<T>();
    return Slot();
  }

  /// As `Find`, but failing that makes one on a new object that is kept across scenes.
  static T& FindOrCreate(std::string_view object_name) {
    if (!Find()) {
      // Registered while still inactive, so that its own `OnCreated` can ask for the instance.
      Handle<SceneObject> object = SceneObject::Create(std::string(object_name));
      object->KeepAcrossScenes();
      object->SetActive(false);
      Slot() = object->AddComponent<T>();
      object->SetActive(true);
    }
    return *Slot();
  }

  /// Registers the component; if another one is registered, destroys this one's object and returns false.
  static bool Claim(T& component) {
    if (Slot() && Slot().Get() != &component) {
      component.Object().Destroy();
      return false;
    }
    Register(component);
    return true;
  }

 private:
  static Handle<T>& Slot() {
    static Handle<T> instance;
    return instance;
  }
};

}  // namespace tavu
