// The recharge shop's gold exchanges and treasure chests.
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/daily_rules.h"
#include "data/wire/daily_buy.h"
#include "data/wire/guide_step.h"
#include "data/wire/system_unlock.h"
#include "engine/core/text.h"
#include "server/core/features.h"
#include "server/features/common/daily_limits.h"
#include "server/features/common/guides.h"
#include "server/features/common/systems.h"

namespace tavu::server {
namespace {

// Sells gold and chest draws for daily allowances or for payment. Each handler first decides
// whether a use is free, discounted or paid, settles that, and only then gives. Gold exchanges go
// through GiveExchange, whose yield grows with the number made so far. The chests differ in their
// price and in the loot id that s_shop_setting names for them, and all of them end in Draw.
constexpr int kMostExchangesAtOnce = 10;
constexpr int kNoVipExchanges = 20;
constexpr int kTenDraws = 10;
// Allowances (`ENUM_DAILY_LIMIT`), which also name the chests, and the day's purchases (`ENUM_DAILY_BUY`).
constexpr int kFreeExchanges = ENUM_CONDITION_DAILY_GOLD_EXCHANGE,
              kPaidExchanges = ENUM_DAILY_BUY_DAILY_BUY_GOLD_EXCHANGE;
constexpr int kFriendOne = ENUM_CONDITION_DAILY_GOLD_CHEST_ONE, kFriendTen = ENUM_CONDITION_DAILY_GOLD_CHEST_TEN,
              kDiamondOne = ENUM_CONDITION_DAILY_DIAMOND_CHEST_ONE,
              kDiamondTen = ENUM_CONDITION_DAILY_DIAMOND_CHEST_TEN,
              kDiscountedTen = ENUM_CONDITION_DAILY_DIAMOND_CHEST_TEN_DISCOUNT;
constexpr int kFriendOnePrices = ENUM_DAILY_BUY_DAILY_BUY_GOLD_CHEST_ONE,
              kFriendTenPrices = ENUM_DAILY_BUY_DAILY_BUY_GOLD_CHEST_TEN,
              kDiamondOnePrices = ENUM_DAILY_BUY_DAILY_BUY_DIAMOND_CHEST_ONE;
constexpr char kSource[] = "rmb_shop_buy";

// The yield is (base + exchanges made so far) times the gold of the player's stage. With a base of
// 60, five exchanges made and a stage gold of 10, this one gives 650 and the next 660. A stage
// without a row gives 0, and the exchange still counts.
void GiveExchange(Request& request, Player me) {
  const int base = request.tables.s_shop_setting->gold_exchange_base_time;
  const Ref<stage_config> stage = request.tables.dict_stage_config.Get(me.Info().stage);
  me.Give(ENUM_CONDITION_GOLD, (base + me.Amount(ENUM_CONDITION_GOLD_EXCHANGE)) * (stage ? stage->gold : 0), kSource);
  // Raised after the gold is worked out, so an exchange does not add to its own yield.
  me.Give(ENUM_CONDITION_GOLD_EXCHANGE, 1);
}

/// A free exchange is one at a time; paid ones are capped for players without VIP.
void ShopGoldExchange(Request& request, int times, int use_diamond) {
  const Player me = request.Me();
  Require(times >= 1 && times <= kMostExchangesAtOnce, "That is no amount.", ErrorCode::BadRequest);
  if (use_diamond == 0) {
    Require(times == 1, "Free exchanges are made one at a time.", ErrorCode::BadRequest);
    Require(FreeUsesLeft(request, me, kFreeExchanges) > 0, "You have no free exchanges left today.");
    me.Give(kFreeExchanges, 1);
    return GiveExchange(request, me);
  }
  // Tested for the whole batch before anything is paid: after 15 paid exchanges a request for 5
  // passes, and one for 6 is refused entirely rather than cut to 5.
  Require(me.Info().is_vip > 0 || me.Amount(kPaidExchanges) + times <= kNoVipExchanges,
          "Without VIP you can make 20 exchanges a day.");
  // Paid one by one, because each purchase takes the day's next price and each exchange raises the
  // yield of the one after it.
  for (int exchange = 0; exchange < times; ++exchange) {
    PayDailyPurchase(request, me, kPaidExchanges);
    GiveExchange(request, me);
  }
}

// Only rolls the loot; paying and counting are left to the caller and come before it.
void Draw(Request& request, Player me, int chest_id) {
  const chest_config& chest = *Require(request.tables.dict_chest_config.Get(chest_id), "This chest is empty.");
  me.GiveRolled(chest.loot, kSource);
}

void OpenDiamondChest(Request& request, Player me, bool guided) {
  const shop_setting& setting = *request.tables.s_shop_setting;
  character_statistic_info& stats = me.One<character_statistic_info>();
  if (guided) {
    // The tutorial's draw is free, and there is only the one, for a player whose guide can be at its step.
    const Ref<guide_config> step = request.tables.dict_guide_config.Get(kGuidedDrawStep);
    Require(step && GuideReached(request, me, step->group), "The free draw belongs to the tutorial.");
    Require(stats.diamond_chest_one_count == 0, "You have had your first draw.");
    // The tutorial's draw touches neither the free allowance nor the price list, but it does count
    // as a single draw, and so towards the special one below.
    ++stats.diamond_chest_one_count;
    return Draw(request, me, setting.diamond_lottery_one_guide);
  }
  if (FreeUsesLeft(request, me, kDiamondOne) > 0) {
    me.Give(kDiamondOne, 1);
  } else {
    PayDailyPurchase(request, me, kDiamondOnePrices);
  }
  // Counted before the test below, so that with a special time of 10 the 10th and 20th draws are
  // special, not the 11th. A special time of 0 turns them off, and the test for it also keeps the
  // remainder from dividing by zero.
  ++stats.diamond_chest_one_count;
  const bool special = setting.diamond_lottery_one_special_time > 0 &&
                       stats.diamond_chest_one_count % setting.diamond_lottery_one_special_time == 0;
  Draw(request, me, special ? setting.diamond_lottery_one_special : setting.diamond_lottery_one);
}

/// Half the price of ten single draws while a discounted one is left today.
void OpenTenDiamondChests(Request& request, Player me) {
  const shop_setting& setting = *request.tables.s_shop_setting;
  if (FreeUsesLeft(request, me, kDiscountedTen) > 0) {
    // The discount is worked out from the first price of the single draw's list, however many
    // single draws were bought today.
    const auto prices = DailyRules::PriceList(request.tables, kDiamondOnePrices, me.Info().is_vip);
    const std::vector<id_and_num>& single = DataParserHelper::getIdAndNumsFromString(
        Require(prices.empty() ? nullptr : prices.front(), "That is not for sale.")->cost);
    Require(!single.empty(), "That is not for sale.");
    // Multiplied before it is halved, so an odd price loses nothing: 25 a draw makes 125 for ten,
    // where halving first would make 120.
    me.Pay(single.front().id, single.front().num * kTenDraws / 2);
    me.Give(kDiscountedTen, 1);
  } else {
    me.Pay(ENUM_CONDITION_DIAMOND, ParseInt(setting.diamond_cost_ten));
  }
  // Counted for discounted and full-price draws alike, unlike the discount's own allowance above.
  me.Give(ENUM_CONDITION_DAILY_BUY_DIAMOND_CHEST_TEN, 1);
  ++me.One<character_statistic_info>().diamond_chest_ten_count;
  Draw(request, me, setting.diamond_lottery_ten);
}

// The chest_module values are the allowance ids themselves. The is_guide flag matters only for the
// single diamond chest.
void ShopOpenChest(Request& request, int chest_module, int is_guide) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_RMB_CHEST);
  const shop_setting& setting = *request.tables.s_shop_setting;
  switch (chest_module) {
    case kFriendOne:
      PayDailyPurchase(request, me, kFriendOnePrices);
      return Draw(request, me, setting.gold_lottery_one);
    case kFriendTen:
      PayDailyPurchase(request, me, kFriendTenPrices);
      return Draw(request, me, setting.gold_lottery_ten);
    case kDiamondOne:
      return OpenDiamondChest(request, me, is_guide == 1);
    case kDiamondTen:
      return OpenTenDiamondChests(request, me);
    default:
      // The id of the discounted ten lands here too: it is an allowance and no chest of its own,
      // as OpenTenDiamondChests picks the discount itself.
      throw Refusal("There is no such chest.", ErrorCode::BadRequest);
  }
}

}  // namespace

void RegisterRechargeShop(Features& features) {
  features.On("ShopGoldExchange", ShopGoldExchange);
  features.On("ShopOpenChest", ShopOpenChest);
}

}  // namespace tavu::server
