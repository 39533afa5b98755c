#pragma once

#include <vector>

namespace tavu {

/// The enabled components of one kind. Each adds itself when enabled and takes itself off when disabled.
template <class T>
std::vector<T*>& EnabledList() {
  static std::vector<T*> list;
  return list;
}

}  // namespace tavu
