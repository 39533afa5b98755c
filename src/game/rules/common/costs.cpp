/*
 * Works out what things cost and how often they may still be done: VIP gifts, equipment level-ups,
 * and the daily actions that have free uses first and paid ones after. For daily actions, the
 * allowance and price rows are chosen by the character's VIP level, then set against the uses and
 * purchases counted so far. GetRefreshState joins both halves into the one state and text that a
 * button needs. kUnlimited is a marker and not a count, so it has to be tested for before a limit
 * is compared or subtracted.
 */
#include "game/rules/common/costs.h"

#include <algorithm>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/daily_rules.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/core/log.h"
#include "engine/core/text.h"

namespace tavu {

namespace UIFeatureCommon {
namespace {

constexpr int kVipGiftShopType = 2;
constexpr int kFirstVipGift = 2000;
constexpr std::string_view kNeverVip = "2000-01-01 00:00:00";

}  // namespace

// A negative condition value is shown as owning none.
int GetItemCount(int itemId) { return std::max(DataGetHelper::GetConditionValue(itemId), 0); }

std::vector<Ref<dailyrefresh_config>> GetMyRefreshListByVipLv(int module) {
  const Ref<character_info> me = DataStorage::Instance().my_character_info;
  // `is_vip` serves as the VIP level here; without a character the rows for level 0 are used.
  return DailyRules::Allowances(PrototypeStorage::Instance(), module, me ? me->is_vip : 0);
}

std::string getVipImgByVipLv(int lv) {
  // The row count stands for the highest level, which holds as long as the table has one row for
  // each level from 1 up.
  return lv >= 1 && lv <= PrototypeStorage::Instance().dict_vip_config.Count() ? "Icon_VIP_" + ToText(lv) : "";
}

int GetMaxVipLevel() {
  int highest = 0;
  for (const Ref<vip_config>& row : PrototypeStorage::Instance().dict_vip_config) highest = std::max(highest, row->id);
  return highest;
}

Ref<vip_config> GetVipConfigByVipLevel(int level) { return PrototypeStorage::Instance().dict_vip_config.Get(level); }

Ref<shop_config> GetVipShopConfigByVipLevel(int level) {
  const Ref<shop_config> row = PrototypeStorage::Instance().dict_shop_config.Get(kFirstVipGift + level);
  // The type is checked as well as the id, so a different kind of shop row at 2000 + level is not
  // taken for a VIP gift.
  return row && row->type == kVipGiftShopType ? row : nullptr;
}

int GetEquipLvUpCostAmount(int curLv, int tarLv) {
  int total = 0;
  // The row of a level prices the step up from it: going from 3 to 6 adds the rows of 3, 4 and 5.
  // A target at or below the current level costs 0. Otherwise the local character must be loaded,
  // since its career picks the rows.
  for (int level = curLv; level < tarLv; ++level) {
    const int career = DataStorage::Instance().my_character_info->career;
    const auto row = PrototypeStorage::Instance().dict_equipslot_levelup_config.Find(
        [&](const equipslot_levelup_config& step) { return step.level == level && step.career == career; });
    if (!row) continue;
    const auto& costs = DataParserHelper::getIdAndNumsFromString(row->levelup_cost);
    // Just the first item of a step's cost is added; steps without a row or a cost add nothing.
    if (!costs.empty()) total += costs.front().num;
  }
  return total;
}

int GetMyCurServerSameAccountAltNums() {
  // The account and the character must both be loaded, as they are read without a test. The VIP
  // start time has to match kNeverVip exactly.
  const DataStorage& store = DataStorage::Instance();
  return std::ssize(store.dict_character_info.FindAll([&](const character_info& other) {
    return other.account_id == store.my_account_info->id && other.server_id == store.my_character_info->server_id &&
           other.vip_start_time == kNeverVip;
  }));
}

}  // namespace UIFeatureCommon

namespace UIFeatureSysCost {
namespace {

constexpr MessageId kFreeUses{4560};
constexpr MessageId kNoLimit{4561};
constexpr MessageId kNoUsesLeft{4562};
constexpr MessageId kNoPurchasesLeft{4563};
constexpr MessageId kPurchases{4564};

int Bought(int enumDailyBuy) { return DataGetHelper::GetConditionValue(enumDailyBuy); }

int MaxPurchases(int enumDailyBuy) {
  int most = 0;
  for (const Ref<dailycost_config>& price : UIFeatureCommon::GetMyCostListByVipLv(enumDailyBuy)) {
    // One unlimited row settles it, whatever the others say. With no rows the result is 0, which
    // GetRefreshState takes to mean that nothing is for sale.
    if (price->times == kUnlimited) return kUnlimited;
    most = std::max(most, price->times);
  }
  return most;
}

std::string CountText(MessageId message, int made, int limit) {
  return Replace(Replace(DataParserHelper::getMessage(message), "%num1%", ToText(made)), "%num2%", ToText(limit));
}

}  // namespace

Price GetTypeAndNumber(std::string_view costStr) {
  const std::vector<std::string> parts = Split(costStr, '*');
  // "3*50" is type 3, number 50. A text without exactly two parts, such as an empty one, gives an
  // empty price silently; two parts that are not both numbers are logged as well.
  if (parts.size() != 2) return {};
  const std::optional<int> type = TryParseInt(parts[0]);
  const std::optional<int> num = TryParseInt(parts[1]);
  if (type && num) return {*type, *num};
  LogWarning("The daily cost '{}' is not two numbers", costStr);
  return {};
}

Ref<dailyrefresh_config> GetDailyRefreshConfig(int enumDailyLimit) {
  const auto rows = UIFeatureCommon::GetMyRefreshListByVipLv(enumDailyLimit);
  return rows.empty() ? nullptr : rows.front();
}

int GetDailyLimitMaxTime(int enumDailyLimit) {
  const Ref<dailyrefresh_config> row = GetDailyRefreshConfig(enumDailyLimit);
  return row ? row->num : 0;
}

int GetLeftCanUseTime(int enumDailyLimit) {
  return GetDailyLimitMaxTime(enumDailyLimit) - EnumConditionHelper::getValueFromEnum(enumDailyLimit);
}

Ref<dailycost_config> GetDailyCostConfig(int enumDailyBuy, int times) {
  return DailyRules::PriceOf(UIFeatureCommon::GetMyCostListByVipLv(enumDailyBuy), times);
}

Price GetCostByTimes(int enumDailyBuy, int times) {
  const Ref<dailycost_config> row = GetDailyCostConfig(enumDailyBuy, times);
  return row ? GetTypeAndNumber(row->cost) : Price();
}

// Reads the currency off the first purchase alone; the prices of later ones are not looked at.
int GetBuyCurrencyType(int enumDailyBuy) { return GetCostByTimes(enumDailyBuy, 1).type; }

// Purchases count from 1, so the number bought is also the number of the latest one, and its price
// is the last paid. The next one would be that number plus 1.
int GetLastCost(int enumDailyBuy) { return GetCostByTimes(enumDailyBuy, Bought(enumDailyBuy)).num; }

int GetAllCostBuySeveralTimes(int enumDailyBuy, int times) {
  const int bought = Bought(enumDailyBuy);
  int total = 0;
  // Each purchase is priced by its own place in the day: with 2 bought, 3 more are numbers 3, 4
  // and 5. The numbers are added without their types, so the sum is one amount only where these
  // share a currency.
  for (int next = 1; next <= times; ++next) total += GetCostByTimes(enumDailyBuy, bought + next).num;
  return total;
}

int GetLeftCanBuyTime(int enumDailyBuy) {
  const int most = MaxPurchases(enumDailyBuy);
  // The marker is handed on untouched. Otherwise the floor of 0 covers a count already above the
  // limit: 5 allowed and 2 bought leaves 3, while 7 bought leaves 0.
  return most == kUnlimited ? kUnlimited : std::max(most - Bought(enumDailyBuy), 0);
}

RefreshState GetRefreshState(int enumDailyLimit, int enumDailyBuy) {
  using DataParserHelper::getMessage;
  const int allowance = GetDailyLimitMaxTime(enumDailyLimit);
  // Tested ahead of the comparison below, which would treat the marker as an ordinary number of
  // uses.
  if (allowance == kUnlimited) return {RefreshState::Free, getMessage(kNoLimit)};
  const int used = EnumConditionHelper::getValueFromEnum(enumDailyLimit);
  if (used < allowance) return {RefreshState::Free, CountText(kFreeUses, used, allowance)};

  const int most = MaxPurchases(enumDailyBuy);
  // Kept apart from the next case because the texts differ: here no purchase was ever on offer,
  // there the offered ones are used up.
  if (most == 0) return {RefreshState::Exhausted, getMessage(kNoUsesLeft)};
  const int bought = Bought(enumDailyBuy);
  if (most != kUnlimited && bought >= most) return {RefreshState::Exhausted, getMessage(kNoPurchasesLeft)};
  // The price is that of the coming purchase, while the text counts those made: with 2 of 5 bought
  // it shows 2 and 5 but charges for number 3.
  const Price price = GetCostByTimes(enumDailyBuy, bought + 1);
  return {RefreshState::ForSale,
          most == kUnlimited ? getMessage(Messages::kRefresh) : CountText(kPurchases, bought, most), price.type,
          price.num};
}

}  // namespace UIFeatureSysCost
}  // namespace tavu
