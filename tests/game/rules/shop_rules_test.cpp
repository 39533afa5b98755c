#include <gtest/gtest.h>

#include "game/rules/shop/shop_rules.h"
#include "tests/support/data/stores.h"

namespace tavu {
namespace {

using namespace UIFeatureShop;

constexpr int kFreeExchanges = 1035, kPaidExchanges = 1235;

void GiveExchangePrices(const char* prices) {
  AddTableRows("dailyrefresh_config", R"([{"id": 1, "module": 1035, "num": 2}])");
  AddTableRows("dailycost_config", prices);
}

void UsedToday(int free, int paid) {
  BindReply({{"character_info", R"({"id": 1})"},
             {"character_daily_info", R"({"id": 1, "daily_gold_exchange": )" + std::to_string(free) + "}"},
             {"character_daily_buy_info", R"({"id": 1, "daily_gold_exchange": )" + std::to_string(paid) + "}"}});
}

TEST(ShopRules, PricesGoldExchangesPastTheListByItsLastEntry) {
  GiveExchangePrices(R"([{"id": 1, "module": 1235, "times": 1, "cost": "2*10"},
      {"id": 2, "module": 1235, "times": 2, "cost": "2*20"}, {"id": 3, "module": 1235, "times": 3, "cost": "2*30"}])");
  struct Case {
    int freeUsed, paidMade, count;
    Pair cost;
  };
  for (const auto& [freeUsed, paidMade, count, cost] : {
           Case{0, 0, 1, {2, 0}},     // A single one is free while free ones are left, whatever it would cost.
           Case{0, 0, 10, {2, 270}},  // Ten are all priced: free ones are not taken off.
           Case{2, 0, 1, {0, 10}},
           Case{3, 2, 3, {-1, 90}},  // More free ones used than allowed, and past the list's end.
       }) {
    UsedToday(freeUsed, paidMade);
    EXPECT_EQ(GetCost(kFreeExchanges, kPaidExchanges, count), cost) << freeUsed << " " << paidMade << " " << count;
  }
  // The multi-exchange's prices are paid ones, its one alone too while free ones are left.
  UsedToday(0, 2);
  EXPECT_EQ(PaidCost(kPaidExchanges, 1), 30);
  EXPECT_EQ(PaidCost(kPaidExchanges, 2), 60);
}

TEST(ShopRules, AStandingPriceHoldsForEveryLaterExchange) {
  GiveExchangePrices(R"([{"id": 1, "module": 1235, "times": 1, "cost": "2*10"},
      {"id": 2, "module": 1235, "times": -1, "cost": "2*25"}])");
  UsedToday(2, 1);
  EXPECT_EQ(GetCost(kFreeExchanges, kPaidExchanges, 1).second, 25);
  EXPECT_EQ(GetCost(kFreeExchanges, kPaidExchanges, 40).second, 1000);
  UsedToday(2, 0);
  EXPECT_EQ(GetCost(kFreeExchanges, kPaidExchanges, 3).second, 60);
}

TEST(ShopRules, ListsTheDaysPricesInRunsOfOnePrice) {
  // Rows price the purchases up to their count; the list that the rules read has one entry a purchase.
  GiveExchangePrices(R"([{"id": 1, "module": 1235, "times": 2, "cost": "2*10"},
      {"id": 2, "module": 1235, "times": 3, "cost": "2*20"}, {"id": 3, "module": 1235, "times": 5, "cost": "2*40"},
      {"id": 4, "module": 1235, "times": 6, "cost": "2*40"}, {"id": 5, "module": 1235, "times": -1, "cost": "2*80"},
      {"id": 6, "module": 1231, "times": -1, "cost": "5*10"}])");
  UsedToday(0, 0);
  EXPECT_EQ(PriceSteps(kPaidExchanges),
            (std::vector<PriceStep>{{1, 2, 10}, {3, 3, 20}, {4, 6, 40}, {7, kPricedFromHereOn, 80}}));
  // What the ladder says the day's purchases cost is what they are charged.
  EXPECT_EQ(PaidCost(kPaidExchanges, 9), 10 * 2 + 20 + 40 * 3 + 80 * 3);
  // A price that stands from the first purchase is one run with no end; a module without prices has none.
  EXPECT_EQ(PriceSteps(1231), (std::vector<PriceStep>{{1, kPricedFromHereOn, 10}}));
  EXPECT_EQ(PriceSteps(1232), std::vector<PriceStep>{});
}

TEST(ShopRules, AnEmptyPriceListAddsNothing) {
  GiveExchangePrices("[]");
  UsedToday(2, 0);
  EXPECT_EQ(GetCost(kFreeExchanges, kPaidExchanges, 10), (Pair{0, 0}));
  EXPECT_EQ(GetLimitTime(1031), 0);
}

TEST(ShopRules, CapsACountByTheBalanceAndTheDayEvenForAFreeGood) {
  struct Case {
    int balance, unitPrice, leftToday, most;
  };
  for (const auto& [balance, unitPrice, leftToday, most] : {
           Case{100, 8, -1, 12},
           Case{100, 8, 2, 2},
           Case{5, 8, 3, 0},
           Case{100, 0, 3, 3},  // A discount that leaves nothing to pay divides nothing.
           Case{100, 0, -1, 1},
       }) {
    EXPECT_EQ(MostCanBuy(balance, unitPrice, leftToday), most) << balance << " " << unitPrice << " " << leftToday;
  }
  EXPECT_EQ(DiscountedPrice(10, 0.85f), 8);
  EXPECT_EQ(DiscountedPrice(10, 0.05f), 0);
}

TEST(ShopRules, ReadsCostsPacksIconsAndGifts) {
  EXPECT_EQ(getint_shop("2*50"), 50);
  EXPECT_EQ(getstring_shop("2*50"), "50");
  EXPECT_EQ(getint_shop("2*"), 0);
  EXPECT_EQ(GetDiamondIcon(0), "Icon_Curreny_Diam_Box09");
  EXPECT_EQ(GetDiamondIcon(8), "Icon_Curreny_Diam_Box01");
  EXPECT_EQ(GetDiamondIcon(9), "");
  EXPECT_EQ(GetDiamondIcon(-1), "");

  EXPECT_FALSE(CheckViPPrivilegeGiftHaveBoughtByShopConfigId(0));
  BindReply(
      {{"character_statistic_info", R"({"id": 1, "shop_diamond_pack_2_count": 1, "vip_shop_stat": "12,x,2003"})"}});
  EXPECT_TRUE(isfirst(1));
  EXPECT_FALSE(isfirst(2));
  EXPECT_FALSE(isfirst(10));
  for (const int bought : {2003, 12, 0}) EXPECT_TRUE(CheckViPPrivilegeGiftHaveBoughtByShopConfigId(bought));
  EXPECT_FALSE(CheckViPPrivilegeGiftHaveBoughtByShopConfigId(2004));
}

}  // namespace
}  // namespace tavu
