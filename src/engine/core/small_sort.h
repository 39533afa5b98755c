#pragma once

#include <functional>
#include <iterator>
#include <ranges>
#include <utility>

namespace tavu {

/// Sorts a short list in place by a key, keeping the order of equal keys, as `std::ranges::stable_sort` does but
/// without the buffer that it takes from the heap. Quadratic: for lists of a few dozen that are mostly in order, such
/// as those that a frame sorts again each time.
template <std::ranges::random_access_range Range, class Key>
void StableSortSmall(Range& range, Key key) {
  const auto first = std::ranges::begin(range);
  const auto last = std::ranges::end(range);
  for (auto next = first; next != last; ++next) {
    if (next == first || !(std::invoke(key, *next) < std::invoke(key, *std::prev(next)))) continue;
    auto moved = std::move(*next);
    auto hole = next;
    for (; hole != first && std::invoke(key, moved) < std::invoke(key, *std::prev(hole)); --hole) {
      *hole = std::move(*std::prev(hole));
    }
    *hole = std::move(moved);
  }
}

}  // namespace tavu
