#pragma once

#include <span>
#include <vector>

namespace tavu::UIFeatureStampTemple {

/// Where each gift of the temple's progress bar stands along it, as a share of the bar from its start: its count's
/// share of the last count, as the bar fills, so that the fill meets a gift when its count is reached. Gifts closer
/// than `least` are pushed apart, the last no further than the bar's end; with no last count they stand evenly.
std::vector<float> GiftShares(std::span<const int> counts, float least);

}  // namespace tavu::UIFeatureStampTemple
