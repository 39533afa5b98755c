/*
 * Places gifts along a bar from 0 to 1, in proportion to their counts but at least `least` apart
 * where there is room.
 */
#include "game/rules/science/stamp_temple_rules.h"

#include <algorithm>

namespace tavu::UIFeatureStampTemple {

std::vector<float> GiftShares(std::span<const int> counts, float least) {
  const int gifts = static_cast<int>(counts.size());
  std::vector<float> shares(counts.size());
  if (gifts == 0) return shares;
  const int last = counts.back();
  for (int n = 0; n < gifts; ++n) {
    shares[n] = last > 0 ? std::clamp(static_cast<float>(counts[n]) / static_cast<float>(last), 0.0f, 1.0f)
                         : static_cast<float>(n + 1) / static_cast<float>(gifts);
  }
  // Counts 10, 19, 20 with least 0.1 become 0.5, 0.95, 1.05; the cap and the backward pass then
  // give 0.5, 0.9, 1.
  for (int n = 1; n < gifts; ++n) shares[n] = std::max(shares[n], shares[n - 1] + least);
  shares.back() = std::min(shares.back(), 1.0f);
  for (int n = gifts - 2; n >= 0; --n) shares[n] = std::min(shares[n], shares[n + 1] - least);
  // Too many to keep apart: they crowd from the start rather than stand before the bar.
  for (float& share : shares) share = std::max(share, 0.0f);
  return shares;
}

}  // namespace tavu::UIFeatureStampTemple
