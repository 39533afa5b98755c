#pragma once

#include <string_view>
#include <vector>

#include "engine/core/ref.h"

namespace tavu {

class Item;

namespace UIFeaturePlunder {

/// An item for each piece of a "," list that names one, as made.
std::vector<Ref<Item>> GetItemsByIds(std::string_view loot);
/// As `GetItemsByIds`, over the first `count` pieces.
std::vector<Ref<Item>> GetItemsLimitCount(std::string_view loot, int count);
/// `item2` merged into `item1`, which is returned: a known id adds its stack, a new one is appended itself.
std::vector<Ref<Item>>& CombineItems(std::vector<Ref<Item>>& item1, const std::vector<Ref<Item>>& item2);
/// One item of each id, in the order first met, its stack the sum of theirs. The first of each id is kept and grows.
std::vector<Ref<Item>> CombineItemLst(const std::vector<Ref<Item>>& items);

}  // namespace UIFeaturePlunder
}  // namespace tavu
