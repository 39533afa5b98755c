#include <gtest/gtest.h>

#include <vector>

#include "game/rules/science/stamp_temple_rules.h"

namespace tavu {
namespace {

using UIFeatureStampTemple::GiftShares;

TEST(StampTempleRules, GiftsStandWhereTheirCountsFillTheBar) {
  struct Case {
    std::vector<int> counts;
    float least;
    std::vector<float> shares;
  };
  const Case cases[] = {
      // The sample temple's: the fill reaches a gift's middle as its count is reached, not a quarter further on.
      {{10, 30, 60, 100}, 0.15f, {0.1f, 0.3f, 0.6f, 1.0f}},
      {{25, 50, 75, 100}, 0.15f, {0.25f, 0.5f, 0.75f, 1.0f}},
      // Close counts are pushed apart, and the last stays at the bar's end.
      {{10, 12, 100}, 0.2f, {0.1f, 0.3f, 1.0f}},
      {{10, 95, 100}, 0.2f, {0.1f, 0.8f, 1.0f}},
      // Past the last count (out of order) a gift stands at the end; none stands before the bar's start.
      {{150, 100}, 0.2f, {0.8f, 1.0f}},
      {{1, 2, 3, 4, 5, 6}, 0.25f, {0.0f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
      // No last count to share: evenly, as the bar stays empty.
      {{0, 0}, 0.1f, {0.5f, 1.0f}},
      {{}, 0.1f, {}},
  };
  for (const Case& c : cases) {
    const std::vector<float> shares = GiftShares(c.counts, c.least);
    ASSERT_EQ(shares.size(), c.shares.size());
    for (std::size_t n = 0; n < shares.size(); ++n)
      EXPECT_NEAR(shares[n], c.shares[n], 1e-5f) << c.counts.size() << " " << n;
  }
}

}  // namespace
}  // namespace tavu
