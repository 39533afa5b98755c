#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/handle.h"
#include "engine/gui/immediate.h"

namespace tavu {

/// The components of one kind that the immediate pass draws while they are enabled, in the order they were enabled.
/// A component adds itself in `OnEnabled` and removes itself in `OnDisabled`.
template <class T>
class DrawnComponents {
 public:
  static void Add(T* component) { List().push_back(component); }
  static void Remove(T* component) {
    std::erase_if(List(), [component](const Handle<T>& each) { return !each || each.Get() == component; });
  }
  /// Adds the pass that calls their `Draw`.
  static void AddPass() {
    immediate::AddPass([] {
      const std::vector<Handle<T>> drawn = List();
      for (const Handle<T>& component : drawn) {
        if (component) component->Draw();
      }
    });
  }

 private:
  static std::vector<Handle<T>>& List() {
    static std::vector<Handle<T>> components;
    return components;
  }
};

}  // namespace tavu
