#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/math.h"

namespace tavu {

/// The value at `t` (0 to 1) of a line through evenly spaced keys, or `fallback` when there are none.
template <class T>
T SampleEvenly(const std::vector<T>& keys, float t, T fallback) {
  if (keys.empty()) return fallback;
  const float position = Clamp01(t) * static_cast<float>(keys.size() - 1);
  const size_t index = TruncateToInt(position);
  return Lerp(keys[index], keys[std::min(index + 1, keys.size() - 1)], position - static_cast<float>(index));
}

}  // namespace tavu
