#include "engine/core/small_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace tavu {
namespace {

TEST(StableSortSmall, OrdersAsTheStandardStableSortDoes) {
  std::mt19937 random(7);
  for (const int size : {0, 1, 2, 3, 8, 40}) {
    for (const int keys : {1, 3, 100}) {
      // Each pair is (key, place in the input), so that a reordering of equal keys shows.
      std::vector<std::pair<int, int>> list;
      for (int place = 0; place < size; ++place) list.emplace_back(static_cast<int>(random() % keys), place);
      std::vector<std::pair<int, int>> expected = list;
      std::ranges::stable_sort(expected, {}, &std::pair<int, int>::first);
      StableSortSmall(list, &std::pair<int, int>::first);
      EXPECT_EQ(list, expected) << size << " items, " << keys << " keys";
    }
  }
}

}  // namespace
}  // namespace tavu
