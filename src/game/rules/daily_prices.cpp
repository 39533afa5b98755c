/*
 * Builds the list of purchase prices for a module at the player's VIP level by spreading sparse
 * table rows over the purchases they cover.
 */
#include "game/rules/daily_prices.h"

#include <algorithm>

#include "data/data_storage.h"
#include "data/prototype_storage.h"

namespace tavu::UIFeatureCommon {

std::vector<Ref<dailycost_config>> GetMyCostListByVipLv(int module) {
  const Ref<character_info> me = DataStorage::Instance().my_character_info;
  const int vip = me ? me->is_vip : 0;
  auto rows = PrototypeStorage::Instance().dict_dailycost_config.FindAll(
      [&](const dailycost_config& row) { return row.module == module && row.is_vip <= vip; });
  // The filling below depends on this order, since gaps are measured from the prices already
  // added.
  std::ranges::sort(rows, {}, [](const Ref<dailycost_config>& row) { return row->id; });

  std::vector<Ref<dailycost_config>> prices;
  const auto append = [&](const dailycost_config& row, int times) {
    // Works on a copy, so that setting `times` and `is_vip` leaves the table's row unchanged.
    prices.push_back(MakeRef<dailycost_config>(row));
    prices.back()->times = times;
    prices.back()->is_vip = vip;
  };
  // Rows for purchases 1 and 4 give four prices, with 2 and 3 priced like 4.
  for (const Ref<dailycost_config>& row : rows) {
    // A row also prices the purchases between the previous row's and its own.
    for (int purchase = std::ssize(prices) + 1; purchase < row->times; ++purchase) append(*row, purchase);
    append(*row, row->times);
  }
  return prices;
}

}  // namespace tavu::UIFeatureCommon
