#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"

namespace tavu {

struct dailycost_config;
struct shop_config;

/// What the recharge shop asks of the stores: gold-exchange prices, free uses, first-purchase bonuses and VIP gifts.
namespace UIFeatureShop {

struct Pair {
  int first = 0;
  int second = 0;
  bool operator==(const Pair&) const = default;
};

/// `first`: free gold exchanges left today, which may be negative after a VIP change; `second`: the diamonds for
/// `count` paid ones. A single exchange while free ones are left costs nothing.
Pair GetCost(int dailylimit, int dailybuy, int count);
/// The diamonds for the next `count` paid exchanges of an `ENUM_DAILY_BUY` module, free ones left or not.
int PaidCost(int dailybuy, int count);
/// Purchases `from` to `to` of the day (counted from 1) at one `amount`; `to` is kPricedFromHereOn for a price that
/// holds from `from` on.
struct PriceStep {
  int from = 0;
  int to = 0;
  int amount = 0;
  bool operator==(const PriceStep&) const = default;
};
/// The day's paid purchases of an `ENUM_DAILY_BUY` module in runs of one price, in order, as `PaidCost` charges them.
std::vector<PriceStep> PriceSteps(int dailybuy);
/// Today's free uses of an `ENUM_DAILY_LIMIT` module at the player's VIP level.
int GetLimitTime(int dailylimit);
/// The prices of an `ENUM_DAILY_BUY` module, entry k for purchase k + 1 of the day.
std::vector<Ref<dailycost_config>> getlist_shop(int type);
/// The amount of a daily cost such as "2*50", whose currency id is one digit; 0 without one.
int getint_shop(std::string_view cost);
std::string getstring_shop(std::string_view cost);
/// Recharge products 1 to 9 give a bonus on their first purchase; no other does.
bool isfirst(int id);
/// The box of the pack at a position of the pack list, which holds them in reverse order.
std::string GetDiamondIcon(int idx);
bool CheckViPPrivilegeGiftHaveBoughtByShopConfigId(int id);

/// A good's price after its discount, truncated.
int DiscountedPrice(int price, float discount);
/// How many of a good the player may buy at once: what the balance pays for, within `leftToday` unless that is
/// negative (no limit). A price of nothing, as a steep discount leaves, is capped by the limit alone, or at one.
int MostCanBuy(int balance, int unitPrice, int leftToday);
/// Purchases of a good with a daily limit left today.
int LeftToday(const shop_config& good);
/// The condition of a good as a refusal: the VIP level it needs, or its description.
std::string ConditionText(const std::string& condition);

}  // namespace UIFeatureShop

/// The `times` of the last price step, which holds for every later purchase.
inline constexpr int kPricedFromHereOn = -1;

}  // namespace tavu
