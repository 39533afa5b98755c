#pragma once

#include <utility>
#include <vector>

#include "engine/core/handle.h"

namespace tavu {

/// The running components of one type, in the order of enabling, for a system that walks them all. They join in
/// `OnEnabled` and leave in `OnDisabled`.
template <class T>
class ComponentSet {
 public:
  static void Add(T& component) { List().emplace_back(&component); }
  static void Remove(const T& component) { std::erase(List(), &component); }
  /// Copy it for a walk that calls back into game code.
  static const std::vector<Handle<T>>& All() { return List(); }
  /// Visits a copy of the list, which keeps its memory for the next walk; a walk begun within one makes its own.
  template <class Visit>
  static void WalkCopy(Visit&& visit) {
    std::vector<Handle<T>> copy = std::exchange(Spare(), {});
    copy.assign(List().begin(), List().end());
    for (const Handle<T>& each : copy) visit(each);
    copy.clear();
    Spare() = std::move(copy);
  }

 private:
  static std::vector<Handle<T>>& List() {
    static std::vector<Handle<T>> list;
    return list;
  }
  static std::vector<Handle<T>>& Spare() {
    static std::vector<Handle<T>> spare;
    return spare;
  }
};

}  // namespace tavu
