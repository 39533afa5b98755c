#pragma once

#include "data/wire/daily_buy.h"
#include "game/player/items/cost.h"

namespace tavu {

/// The price of today's next purchase of one kind. `QuestManager` keeps one for each.
class DailyCost {
 public:
  explicit DailyCost(ENUM_DAILY_BUY type) : type_(type) {}

  ENUM_DAILY_BUY Type() const { return type_; }
  int BuyCount() const { return buyCount_; }
  /// A new count brings its price; a negative one stores 0 and leaves the price.
  void SetBuyCount(int count);
  const CostCollection& Costs() const { return costs_; }

  /// Rebuilds the price.
  void UpdateByStorage();
  void UpdateUsedCountByStorage();

 private:
  ENUM_DAILY_BUY type_;
  int buyCount_ = 0;
  CostCollection costs_;
};

}  // namespace tavu
