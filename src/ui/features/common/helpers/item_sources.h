#pragma once

#include <vector>

#include "game/player/items/item.h"

namespace tavu {

/// One way of getting an item: buying it for diamonds, or a place. An `ItemSource` cell shows one.
struct Item_InComeSource {
  int itemId = 0;
  IncomeSource inc;
  bool isBuydic = false;
  int price = 0;
};

namespace UIFeatureCommon {

/// Its diamond price first, if it has one, then its places in their order; empty for an unknown item.
std::vector<Item_InComeSource> SourcesOf(int itemId);

}  // namespace UIFeatureCommon
}  // namespace tavu
