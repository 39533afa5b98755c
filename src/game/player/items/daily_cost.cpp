/*
 * Works out the price of the next purchase from the number already made, gathering the table rows
 * that apply to it.
 */
#include "game/player/items/daily_cost.h"

#include <algorithm>

#include "data/conditions/data_get_helper.h"
#include "data/records/records.h"
#include "game/rules/common/daily_prices.h"

namespace tavu {

void DailyCost::SetBuyCount(int count) {
  if (count == buyCount_) return;
  buyCount_ = std::max(count, 0);
  if (count >= 0) UpdateByStorage();
}

void DailyCost::UpdateByStorage() {
  costs_.Clear();
  for (const Ref<dailycost_config>& row : UIFeatureCommon::GetMyCostListByVipLv(type_)) {
    // With 2 bought, the rows for purchase 3 apply; a row with negative `times` applies to each
    // purchase.
    if (row->times < 0 || row->times == buyCount_ + 1) costs_.AddCosts(row->cost);
  }
}

void DailyCost::UpdateUsedCountByStorage() { SetBuyCount(DataGetHelper::GetConditionValue(type_)); }

}  // namespace tavu
