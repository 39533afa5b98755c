#pragma once

#include <vector>
#include "engine/core/ref.h"

namespace tavu {

struct item_info;

namespace UIFeatureBag {

/// The guide is at the steps that make the first suit piece.
bool IsGuidingSuitMaking();
/// The held recipes of suit pieces that the player lacks, by item id.
std::vector<Ref<item_info>> GetMelthSuit();

}  // namespace UIFeatureBag
}  // namespace tavu
