#pragma once

#include <unordered_map>

#include "engine/core/handle.h"

namespace tavu {

/// Which object or component of a copied tree stands for which of the original.
class CloneMap {
 public:
  /// The copy of what the handle names if that lay inside the copied tree, else the handle itself.
  template <class T>
  Handle<T> operator()(Handle<T> original) const {
    Tracked* copy = Find(original.Get());
    return copy ? Handle<T>(static_cast<T*>(copy)) : original;
  }

  Tracked* Find(const Tracked* original) const {
    auto found = copies_.find(original);
    return found == copies_.end() ? nullptr : found->second;
  }
  void Add(const Tracked& original, Tracked& copy) { copies_.emplace(&original, &copy); }

 private:
  std::unordered_map<const Tracked*, Tracked*> copies_;
};

}  // namespace tavu
