#pragma once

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

 private:
  static std::vector<Handle<T>>& List() {
    static std::vector<Handle<T>> list;
    return list;
  }
};

}  // namespace tavu
