/*
 * Reads the daily price and allowance tables for one module and VIP level. `PriceList` spreads the
 * rows out to one price per purchase, and `PriceOf` then looks one up.
 */
#include "data/daily_rules.h"

#include <algorithm>

#include "data/prototype_storage.h"

namespace tavu::DailyRules {

Prices PriceList(const PrototypeStorage& tables, int module, int vip) {
  auto rows = tables.dict_dailycost_config.FindAll(
      [&](const dailycost_config& row) { return row.module == module && row.is_vip <= vip; });
  std::ranges::sort(rows, {}, [](const Ref<dailycost_config>& row) { return row->id; });

  Prices prices;
  const auto append = [&](const dailycost_config& row, int times) {
    // A copy, because the two fields set below would otherwise change the shared table row.
    prices.push_back(MakeRef<dailycost_config>(row));
    prices.back()->times = times;
    prices.back()->is_vip = vip;
  };
  for (const Ref<dailycost_config>& row : rows) {
    // A row also prices the purchases between the previous row's and its own.
    for (int purchase = std::ssize(prices) + 1; purchase < row->times; ++purchase) append(*row, purchase);
    append(*row, row->times);
  }
  return prices;
}

Ref<dailycost_config> PriceOf(const Prices& prices, int purchase) {
  Ref<dailycost_config> standing;
  for (const Ref<dailycost_config>& price : prices) {
    if (price->times == purchase) return price;
    // Only remembered, so an exact match further on still goes first.
    if (price->times == -1) standing = price;
  }
  return standing;
}

std::vector<Ref<dailyrefresh_config>> Allowances(const PrototypeStorage& tables, int module, int vip) {
  // Levels don't add up: with rows for 0 and 3, level 5 gets those of 3 alone.
  for (; vip >= 0; --vip) {
    auto rows = tables.dict_dailyrefresh_config.FindAll(
        [&](const dailyrefresh_config& row) { return row.module == module && row.is_vip == vip; });
    if (!rows.empty()) return rows;
  }
  return {};
}

}  // namespace tavu::DailyRules
