/*
 * Prices the shop's goods and paid exchanges and tells what the player may still buy, reading the
 * player's records from DataStorage at each call and keeping nothing itself. GetCost takes the
 * used free exchanges from the day's limit and leaves the diamonds to PaidCost, which walks the
 * day's price list from the purchases already made. PriceSteps turns that list into runs of one
 * price, so the two must read an entry's `times` alike. A record that is null counts as nothing
 * used or bought.
 */
#include "game/rules/shop/shop_rules.h"

#include <algorithm>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "engine/core/text.h"
#include "game/rules/common/costs.h"
#include "game/rules/common/daily_prices.h"

namespace tavu::UIFeatureShop {
namespace {

constexpr int kCountedPacks = 9;

// Needs an id from 1 to kCountedPacks, which isfirst checks before it calls; any other id would
// read outside the array.
int PackCount(const character_statistic_info& stats, int id) {
  const int counts[kCountedPacks] = {
      stats.shop_diamond_pack_1_count, stats.shop_diamond_pack_2_count, stats.shop_diamond_pack_3_count,
      stats.shop_diamond_pack_4_count, stats.shop_diamond_pack_5_count, stats.shop_diamond_pack_6_count,
      stats.shop_diamond_pack_7_count, stats.shop_diamond_pack_8_count, stats.shop_diamond_pack_9_count,
  };
  return counts[id - 1];
}

}  // namespace

Pair GetCost(int dailylimit, int dailybuy, int count) {
  const DataStorage& store = DataStorage::Instance();
  // Only the gold exchange asks, so the free uses counted are always its own.
  const int usedFree = store.my_character_daily_info ? store.my_character_daily_info->daily_gold_exchange : 0;
  const Pair cost{.first = GetLimitTime(dailylimit) - usedFree};
  // Only a single exchange can be free. A count of 3 with 2 free ones left is priced as three paid
  // ones.
  if (count <= 1 && cost.first >= 1) return cost;
  return {.first = cost.first, .second = PaidCost(dailybuy, count)};
}

int PaidCost(int dailybuy, int count) {
  const DataStorage& store = DataStorage::Instance();
  const int start = store.my_character_daily_buy_info ? store.my_character_daily_buy_info->daily_gold_exchange : 0;
  const std::vector<Ref<dailycost_config>> list = getlist_shop(dailybuy);
  // An empty list prices nothing.
  if (list.empty()) return 0;
  int diamonds = 0;
  int held = 0;
  // With costs 10, 20 and a standing 50, one purchase made and a count of 3, the indexes are 1, 2
  // and 2, so the sum is 20 + 50 + 50 = 120.
  for (int i = 0; i < count; ++i) {
    const int index = start + i - held;
    if (index >= static_cast<int>(list.size())) {
      // Purchases past the end of the list go on at the last entry's cost.
      diamonds += getint_shop(list.back()->cost);
      continue;
    }
    const dailycost_config& entry = *list[index];
    if (entry.times >= 1) {
      diamonds += getint_shop(entry.cost);
    } else if (entry.times == kPricedFromHereOn) {
      diamonds += getint_shop(entry.cost);
      // Takes back the step that `i` makes next, so the following purchases stay on this entry.
      ++held;
    }
  }
  return diamonds;
}

std::vector<PriceStep> PriceSteps(int dailybuy) {
  std::vector<PriceStep> steps;
  int purchase = 0;
  // Costs of 10, 10, 20 and a standing 50 give the runs 1 to 2 at 10, 3 to 3 at 20, and 50 from 4
  // on.
  for (const Ref<dailycost_config>& entry : getlist_shop(dailybuy)) {
    ++purchase;
    // An entry of any other count prices nothing, as `PaidCost` reads it.
    const int amount = entry->times >= 1 || entry->times == kPricedFromHereOn ? getint_shop(entry->cost) : 0;
    const bool standing = entry->times == kPricedFromHereOn;
    const int to = standing ? kPricedFromHereOn : purchase;
    if (!steps.empty() && steps.back().amount == amount) {
      // A standing entry at the amount of the run before it makes that run open-ended instead of
      // starting another.
      steps.back().to = to;
    } else {
      steps.push_back({.from = purchase, .to = to, .amount = amount});
    }
    if (standing) break;
  }
  return steps;
}

int GetLimitTime(int dailylimit) {
  for (const Ref<dailyrefresh_config>& row : UIFeatureCommon::GetMyRefreshListByVipLv(dailylimit)) {
    if (row->module == dailylimit) return row->num;
  }
  return 0;
}

std::vector<Ref<dailycost_config>> getlist_shop(int type) { return UIFeatureCommon::GetMyCostListByVipLv(type); }

// Skips the currency digit and the sign after it, so "2*50" gives 50; a text under three
// characters has no amount left.
int getint_shop(std::string_view cost) { return cost.size() < 3 ? 0 : ParseInt(cost.substr(2)); }

std::string getstring_shop(std::string_view cost) {
  return cost.size() < 3 ? std::string() : std::string(cost.substr(2));
}

bool isfirst(int id) {
  if (id < 1 || id > kCountedPacks) return false;
  const Ref<character_statistic_info>& stats = DataStorage::Instance().my_character_statistic_info;
  // Until the statistics are there, each counted pack passes for a first purchase.
  return !stats || PackCount(*stats, id) == 0;
}

std::string GetDiamondIcon(int idx) {
  if (idx < 0 || idx >= kCountedPacks) return {};
  // Position 0 gives box 9 and position 8 box 1, so the number is always one digit behind the
  // written 0.
  return "Icon_Curreny_Diam_Box0" + ToText(kCountedPacks - idx);
}

bool CheckViPPrivilegeGiftHaveBoughtByShopConfigId(int id) {
  const Ref<character_statistic_info>& stats = DataStorage::Instance().my_character_statistic_info;
  if (!stats || stats->vip_shop_stat.empty()) return false;
  // Compares whole ids, so 1 isn't found in "12,31".
  for (const std::string& piece : Split(stats->vip_shop_stat, ',')) {
    if (ParseInt(piece) == id) return true;
  }
  return false;
}

// The discount is the share that is still paid: 0.5 of 99 gives 49.
int DiscountedPrice(int price, float discount) { return static_cast<int>(discount * static_cast<float>(price)); }

int MostCanBuy(int balance, int unitPrice, int leftToday) {
  // Also keeps the division below from a price of zero.
  if (unitPrice < 1) return leftToday >= 0 ? leftToday : 1;
  const int affordable = balance / unitPrice;
  // A balance of 100 at a price of 30 pays for 3; with 2 left today the answer is 2, with -1 it
  // stays 3.
  return leftToday >= 0 ? std::min(affordable, leftToday) : affordable;
}

int LeftToday(const shop_config& good) {
  const Ref<shop_daily_info> bought =
      DataStorage::Instance().my_shop_daily_info_arr.Find(&shop_daily_info::shop_id, good.id);
  return good.daily_limit - (bought ? bought->count : 0);
}

std::string ConditionText(const std::string& condition) {
  const std::vector<tavu::condition>& conditions = DataParserHelper::getConditionsFromString(condition);
  if (conditions.empty()) return {};
  // Only the first condition is told, even when the text holds several.
  const tavu::condition& first = conditions.front();
  if (first.id == ENUM_CONDITION_IS_VIP) {
    return DataParserHelper::getMessage(Messages::kNeedsVip) + ToText(static_cast<int>(first.value));
  }
  return DataParserHelper::getConditionDescription(first, DataParserHelper::ConditionText::Base);
}

}  // namespace tavu::UIFeatureShop
