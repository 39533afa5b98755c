#include "server/features/common/daily_limits.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <string>
#include <variant>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/daily_rules.h"
#include "data/wire/daily_buy.h"
#include "engine/core/reflect.h"

namespace tavu::server {
namespace {

constexpr int kMostAtOnce = 999;

/// The counts that the buy-count dialog sells. The others are bought by their own feature's request, which gives what
/// they pay for; bought here they would take the price and give nothing.
constexpr ENUM_DAILY_BUY kSoldByTheDialog[] = {
    ENUM_DAILY_BUY_DAILY_BUY_SKYTOWER_FARM,  ENUM_DAILY_BUY_DAILY_BUY_GUILD_STAGE,
    ENUM_DAILY_BUY_DAILY_BUY_ARENA,          ENUM_DAILY_BUY_DAILY_BUY_FARM_BOSS,
    ENUM_DAILY_BUY_DAILY_BUY_MAZE_MOVE,      ENUM_DAILY_BUY_DAILY_BUY_PET_WISH,
    ENUM_DAILY_BUY_DAILY_BUY_PRESTIGE_COUNT, ENUM_DAILY_BUY_DAILY_BUY_GUILD_BATTLE_COUNT,
};

/// A count of the player's day that spends on what players share: what it was on the server's game day, and the
/// player's own day that it was counted in.
struct server_day_count : Record {
  TAVU_REFLECTED(server_day_count);
  std::string name;
  std::string day;
  std::string players_day;
  int count = 0;
};
TAVU_REFLECT(server_day_count, void, name, day, players_day, count);

template <class Owner>
int& FieldOf(Player player, int Owner::* field) {
  return player.One<Owner>().*field;
}

void BuyDailyLimit(Request& request, int module, int num) {
  Require(num >= 1 && num <= kMostAtOnce, "That is no amount.", ErrorCode::BadRequest);
  Require(std::ranges::find(kSoldByTheDialog, module) != std::end(kSoldByTheDialog), "That is not for sale.");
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

Ref<dailycost_config> PayDailyPurchase(const Request& request, Player player, int module, float percent_off) {
  const auto prices = DailyRules::PriceList(request.tables, module, player.Info().is_vip);
  Require(!prices.empty(), "That is not for sale.");
  const auto price = Require(DailyRules::PriceOf(prices, player.Amount(module) + 1), "You can't buy any more today.");
  for (const auto [id, num] : DataParserHelper::getIdAndNumsFromString(price->cost)) {
    player.Pay(id, num - static_cast<int>(static_cast<float>(num) * percent_off / 100));
  }
  player.Give(module, 1);
  return price;
}

void KeepCountsOnTheServersDay(Request& request, Player player, std::span<const SharedDayCount> counts) {
  RecordList<server_day_count> kept = request.store.Shared<server_day_count>(player.Id());
  const std::string players_day = player.One<character_daily_info>().last_refersh_time;
  const std::string today = GameDay(request.ServerNow()).ToString();
  for (const SharedDayCount& each : counts) {
    int& count = std::visit([&](auto field) -> int& { return FieldOf(player, field); }, each.count);
    Ref<server_day_count> row = kept.Find([&](const server_day_count& row) { return row.name == each.name; });
    if (!row) {
      row = MakeRef<server_day_count>();
      row->name = each.name;
      kept.Add(row);
    } else if (row->day != today) {
      count = 0;
    } else if (row->players_day != players_day) {
      count = row->count;
    }
    row->day = today;
    row->players_day = players_day;
    row->count = count;
  }
}

void RegisterDailyLimits(Features& features) {
  features.On("BuyDailyLimit", BuyDailyLimit);
  features.on_delete_character.push_back(
      [](Request& request, Player gone) { request.store.DropShared<server_day_count>(gone.Id()); });
}

}  // namespace tavu::server
