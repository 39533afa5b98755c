/*
 * Creates a temporary item to read its diamond cost and places, and recycles it once they are
 * copied into the list.
 */
#include "ui/features/common/helpers/item_sources.h"

#include "game/player/items/item_manager.h"

namespace tavu::UIFeatureCommon {

std::vector<Item_InComeSource> SourcesOf(int itemId) {
  std::vector<Item_InComeSource> sources;
  const Ref<Item> item = ItemManager::CreateItem(itemId);
  if (!item) return sources;
  // A cost of 50 and two places give three entries; a cost of 0 adds none here.
  if (item->Diamond_cost > 0) sources.push_back({itemId, {}, true, item->Diamond_cost});
  for (const IncomeSource& source : item->Sources) sources.push_back({itemId, source, false, 0});
  item->Recycle();
  return sources;
}

}  // namespace tavu::UIFeatureCommon
