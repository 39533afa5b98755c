/*
 * Builds a price from text and tests it against what the player has.
 */
#include "game/player/items/cost.h"

#include <algorithm>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "game/player/items/item_manager.h"

namespace tavu {

bool CommonCost::Check() const { return DataGetHelper::GetConditionValue(CostId) >= Value; }

bool CostCollection::Check() const {
  // An empty price passes, since there is no cost that could fail.
  return std::ranges::all_of(costs_, [](const Ref<CommonCost>& cost) { return cost->Check(); });
}

void CostCollection::AddCost(Ref<CommonCost> cost) {
  // Keeping null out of the list is what lets `Check` dereference each entry.
  if (cost) costs_.push_back(std::move(cost));
}

void CostCollection::AddCosts(std::string_view text) {
  for (const auto [id, num] : DataParserHelper::getIdAndNumsFromString(text)) AddCost(ItemManager::CreateCost(id, num));
}

void CostCollection::CreateCostByString(std::string_view text) {
  Clear();
  AddCosts(text);
}

}  // namespace tavu
