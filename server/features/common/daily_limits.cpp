#include "server/features/common/daily_limits.h"

#include <climits>

#include "data/conditions/enum_condition_helper.h"
#include "data/daily_rules.h"
#include "data/wire/daily_buy.h"

namespace tavu::server {
namespace {

constexpr int kMostAtOnce = 999;

void BuyDailyLimit(Request& request, int module, int num) {
  Require(num >= 1 && num <= kMostAtOnce, "That is no amount.", ErrorCode::BadRequest);
  const Player me = request.Me();
  for (int bought = 0; bought < num; ++bought) me.Give(PayDailyPurchase(request, me, module)->award);
  // A ranking-arena challenge bought gives back one of the day's uses, which the client counts.
  if (module == ENUM_DAILY_BUY_DAILY_BUY_PRESTIGE_COUNT) me.One<character_daily_info>().prestige_count -= num;
  // So does a guild-battle challenge.
  if (module == ENUM_DAILY_BUY_DAILY_BUY_GUILD_BATTLE_COUNT) me.One<character_daily_info>().guild_battle_count -= num;
  Require(module != ENUM_DAILY_BUY_DAILY_BUY_MAZE_MOVE ||
              me.Amount(ENUM_CONDITION_MAZE_MOVE) <= request.tables.s_maze_setting->maze_move_max,
          "You can't hold that many maze steps.");
}

}  // namespace

int FreeUsesLeft(const Request& request, Player player, int limit, int bonus) {
  const auto rows = DailyRules::Allowances(request.tables, limit, player.Info().is_vip);
  if (rows.empty()) return std::max(bonus - player.Amount(limit), 0);
  return rows.front()->num < 0 ? INT_MAX : std::max(rows.front()->num + bonus - player.Amount(limit), 0);
}

Ref<dailycost_config> PayDailyPurchase(const Request& request, Player player, int module) {
  const auto prices = DailyRules::PriceList(request.tables, module, player.Info().is_vip);
  Require(!prices.empty(), "That is not for sale.");
  const auto price = Require(DailyRules::PriceOf(prices, player.Amount(module) + 1), "You can't buy any more today.");
  player.Pay(price->cost);
  player.Give(module, 1);
  return price;
}

void RegisterDailyLimits(Features& features) { features.On("BuyDailyLimit", BuyDailyLimit); }

}  // namespace tavu::server
