/*
 * Makes items from a loot list and merges items of the same id by adding up their stacks. Both
 * merges work on shared references, so the stacks they raise belong to the caller's own items.
 */
#include "game/rules/maze/plunder_items.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/text.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"

namespace tavu::UIFeaturePlunder {

std::vector<Ref<Item>> GetItemsLimitCount(std::string_view loot, int count) {
  std::vector<Ref<Item>> items;
  for (const std::string& piece : Split(loot, ',')) {
    // Counts pieces, not items: a piece that makes no item still uses up a turn. A count of 0 or
    // less gives an empty list.
    if (count-- <= 0) break;
    if (const Ref<Item> item = ItemManager::CreateItem(ParseInt(piece, 0))) items.push_back(item);
  }
  return items;
}

std::vector<Ref<Item>> GetItemsByIds(std::string_view loot) {
  return GetItemsLimitCount(loot, std::numeric_limits<int>::max());
}

std::vector<Ref<Item>>& CombineItems(std::vector<Ref<Item>>& item1, const std::vector<Ref<Item>>& item2) {
  for (const Ref<Item>& item : item2) {
    const auto same = std::ranges::find_if(item1, [&](const Ref<Item>& other) { return other->Id == item->Id; });
    if (same == item1.end()) {
      // The item itself is shared with `item2`, so a later one of the same id there adds to its
      // stack.
      item1.push_back(item);
    } else {
      (*same)->Stack += item->Stack;
    }
  }
  return item1;
}

std::vector<Ref<Item>> CombineItemLst(const std::vector<Ref<Item>>& items) {
  std::vector<Ref<Item>> kept;
  for (const Ref<Item>& item : items) {
    const auto same = std::ranges::find_if(kept, [&](const Ref<Item>& other) { return other->Id == item->Id; });
    if (same == kept.end()) {
      // The input's first item is kept, not a copy. Stacks of 2 and 3 give 5 and leave the input
      // at 5 and 3, so a second call on the same list would give 8.
      kept.push_back(item);
    } else {
      (*same)->Stack += item->Stack;
    }
  }
  return kept;
}

}  // namespace tavu::UIFeaturePlunder
