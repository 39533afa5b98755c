#include <algorithm>
#include <cstdint>
#include <limits>

#include "data/conditions/enum_condition_helper.h"
#include "server/core/features.h"

namespace tavu::server {
namespace {

constexpr int kMostExpansions = 5;
constexpr int kEveryJewel = 0;
constexpr int kEquipment = 1;

/// Grows the equipment bag by one step for that step's diamonds. `times` is the expansions the client saw done, so a
/// repeated request buys nothing twice.
void BagExpand(Request& request, int times) {
  const Player me = request.Me();
  character_statistic_info& statistic = me.One<character_statistic_info>();
  const Ref<package_setting>& setting = Require(request.tables.s_package_setting, "The bag can't grow.");
  Require(statistic.bag_expand < kMostExpansions, "Your bag can't grow any more.");
  Require(times == statistic.bag_expand, "Your bag has grown already.");
  const int prices[kMostExpansions] = {setting->expand_cost1, setting->expand_cost2, setting->expand_cost3,
                                       setting->expand_cost4, setting->expand_cost5};
  me.Pay(ENUM_CONDITION_DIAMOND, prices[statistic.bag_expand]);
  ++statistic.bag_expand;
  statistic.bagslot_num += setting->expand_size;
}

/// How many of the jewel above `jewel` can be made now: its pieces, and the gold for each combine.
int Makeable(Request& request, const Player& me, const jewel_config& jewel, int most) {
  const Ref<jewel_config> next = request.tables.dict_jewel_config.Get(jewel.id + 1);
  if (!next || next->combine < 1) return 0;
  const int byPieces = me.Amount(jewel.id) / next->combine;
  const int byGold = next->gold > 0 ? me.Amount(ENUM_CONDITION_GOLD) / next->gold : byPieces;
  return std::min({byPieces, byGold, most});
}

void Combine(Request& request, const Player& me, const jewel_config& jewel, int made) {
  const jewel_config& next = *request.tables.dict_jewel_config.Get(jewel.id + 1);
  me.Pay(jewel.id, next.combine * made);
  me.Pay(ENUM_CONDITION_GOLD, next.gold * made);
  me.Give(next.id, made);
}

/// Combines one loose jewel into the next level, or with 0 every jewel that the gold allows, the lowest first, each
/// made jewel counting towards the level above it.
void JewelCombine(Request& request, int jewel_proto) {
  const Player me = request.Me();
  if (jewel_proto != kEveryJewel) {
    const Ref<jewel_config> jewel = Require(request.tables.dict_jewel_config.Get(jewel_proto), "That is no jewel.");
    Require(request.tables.dict_jewel_config.Get(jewel_proto + 1), "That jewel is at its highest level.");
    Require(Makeable(request, me, *jewel, 1) > 0, "You haven't enough jewels or gold to combine them.",
            ErrorCode::NotEnough);
    Combine(request, me, *jewel, 1);
    return;
  }
  bool combined = false;
  for (bool again = true; again;) {
    again = false;
    for (const Ref<jewel_config>& jewel : request.tables.dict_jewel_config) {
      const int made = Makeable(request, me, *jewel, std::numeric_limits<int>::max());
      if (made < 1) continue;
      Combine(request, me, *jewel, made);
      combined = again = true;
    }
  }
  Require(combined, "No jewel can be combined now.", ErrorCode::NotEnough);
}

/// Sells loose pieces of an item that has a price; equipment is melted, not sold.
void ItemSell(Request& request, int item_id, int num) {
  const Ref<item_config> item = Require(request.tables.dict_item_config.Get(item_id), "You have no such item.");
  Require(item->item_type != kEquipment && item->sold_price > 0, "That can't be sold.");
  Require(num > 0, "That is not a number of pieces to sell.");
  const Player me = request.Me();
  const std::int64_t earned = std::int64_t{item->sold_price} * num;
  Require(earned <= std::numeric_limits<int>::max(), "Sell fewer pieces at a time.");
  me.Pay(item_id, num);
  me.Give(ENUM_CONDITION_GOLD, static_cast<int>(earned));
}

}  // namespace

void RegisterBag(Features& features) {
  features.On("BagExpand", BagExpand);
  features.On("JewelCombine", JewelCombine);
  features.On("ItemSell", ItemSell);
}

}  // namespace tavu::server
