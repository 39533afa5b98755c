#pragma once

#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/ref.h"

namespace tavu {

class Item;

TAVU_ENUM(CostType, None, Currency, Item);

/// The ids of a price that are not items. Unscoped, since tables carry them beside item ids.
enum ENUM_COST : int {
  ENUM_COST_GOLD = 1,
  ENUM_COST_DIAMOND,
  ENUM_COST_MELTING_MONEY,
  ENUM_COST_SPREAD_MOENY,
  ENUM_COST_FRIEND_MONEY,
  ENUM_COST_ARENA_MONEY,
  ENUM_COST_RELATION = 201,
  ENUM_COST_GUILD_MONEY = 222,
  ENUM_COST_GOLD_BY_BP = 3101,
  ENUM_COST_GOLD_BY_LEVEL,
  ENUM_COST_GOLD_BY_STAGE,
};

/// An amount of one currency or item, made by `ItemManager::CreateCost`. Only the server spends.
struct CommonCost {
  /// Whether the local player has that much.
  bool Check() const;

  CostType Type = CostType::None;
  int CostId = 0;
  int Value = 0;
  /// For display, with the amount as its stack. Empty for a currency, or an item that is unknown.
  Ref<Item> item;
};

/// A whole price.
class CostCollection {
 public:
  const std::vector<Ref<CommonCost>>& Costs() const { return costs_; }
  int Count() const { return static_cast<int>(costs_.size()); }
  /// Empty outside the list.
  Ref<CommonCost> GetCost(int index) const { return index >= 0 && index < Count() ? costs_[index] : nullptr; }
  bool Check() const;

  /// Ignores an empty one.
  void AddCost(Ref<CommonCost> cost);
  /// Appends the pairs of a text such as "(1,500)(390001,2)".
  void AddCosts(std::string_view text);
  /// The same in place of what it held.
  void CreateCostByString(std::string_view text);
  void Clear() { costs_.clear(); }

 private:
  std::vector<Ref<CommonCost>> costs_;
};

}  // namespace tavu
