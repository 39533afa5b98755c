#pragma once

#include "engine/core/ref.h"

namespace tavu {

/// Holds a pooled skill or buff that has no owner, and recycles it: it and its nodes hold each other until then.
template <class T>
class Recycled : public Ref<T> {
 public:
  Recycled(Ref<T> object) : Ref<T>(std::move(object)) {}
  Recycled(const Recycled&) = delete;
  ~Recycled() {
    if (*this) (*this)->Recycle();
  }
};

}  // namespace tavu
