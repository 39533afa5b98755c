#pragma once

#include <vector>

#include "engine/core/ref.h"

namespace tavu {

class PrototypeStorage;
struct dailycost_config;
struct dailyrefresh_config;

/// How the daily tables are read, by the client and the practice server alike.
namespace DailyRules {

using Prices = std::vector<Ref<dailycost_config>>;

/// What one purchase of maze moves gives.
inline constexpr int kMazeMovesPerPurchase = 5;

/// A copy of a row for each purchase of the day. One whose `times` is -1 holds for any purchase.
Prices PriceList(const PrototypeStorage& tables, int module, int vip);
/// Purchases count from 1. Empty for one that can't be made.
Ref<dailycost_config> PriceOf(const Prices& prices, int purchase);
/// The rows of that VIP level, or of the nearest lower one that has any.
std::vector<Ref<dailyrefresh_config>> Allowances(const PrototypeStorage& tables, int module, int vip);

}  // namespace DailyRules
}  // namespace tavu
