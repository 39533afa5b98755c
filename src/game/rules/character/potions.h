#pragma once

#include <vector>
#include "data/conditions/data_parser_helper.h"

namespace tavu {

namespace UIFeatureCommon {

/// The `potion_type` of potions that raise a stat for good.
inline constexpr int kPermanentPotion = 2;

/// How often the player has drunk each of them.
std::vector<id_and_num> GetMyPotionType2id_and_num();
/// Held, and not yet seen in the potion panel.
bool CheckPotionIdHaveNew(int PotionId);

}  // namespace UIFeatureCommon
}  // namespace tavu
