#include "game/rules/maze/plunder_items.h"

#include <algorithm>

#include "game/player/items/item.h"

namespace tavu::UIFeaturePlunder {

std::vector<Ref<Item>> CombineItemLst(const std::vector<Ref<Item>>& items) {
  std::vector<Ref<Item>> kept;
  for (const Ref<Item>& item : items) {
    const auto same = std::ranges::find_if(kept, [&](const Ref<Item>& other) { return other->Id == item->Id; });
    if (same == kept.end()) {
      kept.push_back(item);
    } else {
      (*same)->Stack += item->Stack;
    }
  }
  return kept;
}

}  // namespace tavu::UIFeaturePlunder
