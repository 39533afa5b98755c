#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace tavu {

/// Orders in place by pairwise exchange: for each place i, each later j moves to i when `before(list[j], list[i])`.
/// Ties keep whatever place the exchanges leave them in, which the lists' shown order relies on: not a stable sort.
template <class T, class Before>
std::vector<T>& ExchangeOrder(std::vector<T>& list, Before before) {
  for (std::size_t i = 0; i + 1 < list.size(); ++i) {
    for (std::size_t j = i + 1; j < list.size(); ++j) {
      if (before(list[j], list[i])) std::swap(list[i], list[j]);
    }
  }
  return list;
}

}  // namespace tavu
