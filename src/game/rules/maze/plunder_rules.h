#pragma once

#include <string_view>
#include <vector>
#include "engine/core/ref.h"

namespace tavu {

class Item;

namespace UIFeaturePlunder {

inline constexpr int DefensiveMaxUnit = 7;

/// An item for each pair that names one and has an amount, with that as its stack.
std::vector<Ref<Item>> GetItemsByIdAndNumString(std::string_view loot);
/// The maze's defence has room for the character or a pet that isn't in it.
bool CheckHaveEmptyDefensiveUnit();

}  // namespace UIFeaturePlunder
}  // namespace tavu
