#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/rules/common/daily_prices.h"

namespace tavu {

struct dailyrefresh_config;
struct shop_config;
struct vip_config;

namespace UIFeatureCommon {

/// How much of a currency or an item the player owns; never negative.
int GetItemCount(int itemId);
/// The allowances of an `ENUM_DAILY_LIMIT` module at the player's VIP level, or the nearest lower one that has any.
std::vector<Ref<dailyrefresh_config>> GetMyRefreshListByVipLv(int module);
/// Empty outside the VIP levels.
std::string getVipImgByVipLv(int lv);
int GetMaxVipLevel();
Ref<vip_config> GetVipConfigByVipLevel(int level);
/// The level's gift.
Ref<shop_config> GetVipShopConfigByVipLevel(int level);
/// A level without a row adds nothing.
int GetEquipLvUpCostAmount(int curLv, int tarLv);
/// The account's characters on this server that never started VIP.
int GetMyCurServerSameAccountAltNums();

}  // namespace UIFeatureCommon

/// Daily allowances (`ENUM_DAILY_LIMIT`) and purchases of further uses (`ENUM_DAILY_BUY`), at the player's VIP level.
namespace UIFeatureSysCost {

inline constexpr int kUnlimited = -1;

struct Price {
  /// The currency or item.
  int type = 0;
  int num = 0;
  bool operator==(const Price&) const = default;
};

/// Reads "1*300"; anything else is no price, with a warning if it only looks like one.
Price GetTypeAndNumber(std::string_view costStr);

Ref<dailyrefresh_config> GetDailyRefreshConfig(int enumDailyLimit);
int GetDailyLimitMaxTime(int enumDailyLimit);
/// Not clamped, and so negative for an unlimited allowance.
int GetLeftCanUseTime(int enumDailyLimit);

/// `times` is the purchase's number within the day, from 1.
Ref<dailycost_config> GetDailyCostConfig(int enumDailyBuy, int times);
Price GetCostByTimes(int enumDailyBuy, int times);
int GetBuyCurrencyType(int enumDailyBuy);
/// What the latest purchase cost.
int GetLastCost(int enumDailyBuy);
/// What the next `times` purchases cost together.
int GetAllCostBuySeveralTimes(int enumDailyBuy, int times);
/// May be `kUnlimited`.
int GetLeftCanBuyTime(int enumDailyBuy);

struct RefreshState {
  enum State : int { Exhausted = -1, Free = 0, ForSale = 1 };
  State state = Free;
  std::string des;
  /// The next purchase's price, when `ForSale`.
  int costType = 0;
  int costNum = 0;
};
RefreshState GetRefreshState(int enumDailyLimit, int enumDailyBuy);

}  // namespace UIFeatureSysCost
}  // namespace tavu
