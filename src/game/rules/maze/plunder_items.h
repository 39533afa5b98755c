#pragma once

#include <vector>

#include "engine/core/ref.h"

namespace tavu {

class Item;

namespace UIFeaturePlunder {

/// One item of each id, in the order first met, its stack the sum of theirs. The first of each id is kept and grows.
std::vector<Ref<Item>> CombineItemLst(const std::vector<Ref<Item>>& items);

}  // namespace UIFeaturePlunder
}  // namespace tavu
