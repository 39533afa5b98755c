// The guild's shop: a member spends the contribution they have earned on the goods that the guild's level allows,
// less what the guild's research takes off. Each member's shelves are restocked once a day for free.
#include "data/conditions/enum_condition_helper.h"
#include "data/daily_rules.h"
#include "data/wire/daily_buy.h"
#include "data/wire/system_unlock.h"
#include "engine/core/text.h"
#include "server/core/features.h"
#include "server/features/common/systems.h"
#include "server/features/guild/guild_store.h"

namespace tavu::server {
namespace {

constexpr int kShopDiscount = 6;
/// More than a member could ever afford in one purchase.
constexpr int kMostAtOnce = 9999;

/// The price of one, after the research's discount in percent, as the shop's cells show it.
int UnitPrice(Request& request, const guild_info& guild, const guild_shop_config& good) {
  const int cost = *Require(TryParseInt(good.cost), "That good has no price.", ErrorCode::BadRequest);
  const int discount = GuildTechBonus(request, guild.id, kShopDiscount);
  return discount < 1 ? cost : cost * (100 - discount) / 100;
}

/// The member's shelf of that good, made on the first purchase.
guild_shop_info& Shelf(Request& request, int good_id) {
  const Player me = request.Me();
  guild_shop_info& shelf = me.FindOrAdd(&guild_shop_info::shop_item_id, good_id);
  shelf.guild_id = me.Info().guild_id;
  shelf.slot_id = good_id;
  return shelf;
}

void GuildShopBuy(Request& request, int id, int num) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD);
  Require(num >= 1 && num <= kMostAtOnce, "Buy one or more.", ErrorCode::BadRequest);
  guild_info& guild = RequireMyGuild(request);
  guild_member_info& mine = MyMember(request, guild);
  const Ref<guild_shop_config> good = Require(request.tables.dict_guild_shop_config.Get(id),
                                              "The guild's shop has no such good.", ErrorCode::BadRequest);
  Require(guild.level >= good->guild_level, "The guild's level is too low for that good.");
  Require(good->condition.empty() || good->condition == "0" || me.Meets(good->condition), "You can't buy that yet.");
  const int total = UnitPrice(request, guild, *good) * num;
  Require(mine.contribution_money >= total, "You haven't given the guild enough to buy that.", ErrorCode::NotEnough);
  me.RequireRoomFor(good->item_id, good->item_num * num);
  mine.contribution_money -= total;
  me.Give(good->item_id, good->item_num * num, "shop_buy");
  Shelf(request, id).sold += num;
  SendMyGuild(request);
}

/// The day's free restocking first, then the priced ones of the day.
void GuildShopRefresh(Request& request, int /*is_diamond*/) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD);
  guild_info& guild = RequireMyGuild(request);
  MyMember(request, guild);
  int& free = me.One<character_daily_info>().guildshop_refresh_count;
  const auto allowance =
      DailyRules::Allowances(request.tables, ENUM_CONDITION_DAILY_GUILDSHOP_REFRESH, me.Info().is_vip);
  if (free < (allowance.empty() ? 0 : allowance.front()->num)) {
    ++free;
  } else {
    int& bought = me.One<character_daily_buy_info>().guildshop_refresh_count;
    const auto prices =
        DailyRules::PriceList(request.tables, ENUM_DAILY_BUY_DAILY_BUY_GUILDSHOP_REFRESH, me.Info().is_vip);
    const auto price =
        Require(DailyRules::PriceOf(prices, bought + 1), "No restocking is left today.", ErrorCode::NotEnough);
    me.Pay(price->cost);
    ++bought;
  }
  for (const Ref<guild_shop_config>& good : request.tables.dict_guild_shop_config) {
    guild_shop_info& shelf = Shelf(request, good->id);
    shelf.sold = 0;
    shelf.last_refresh_time = request.now.ToString();
  }
  SendMyGuild(request);
}

}  // namespace

void RegisterGuildShop(Features& features) {
  features.On("GuildShopBuy", GuildShopBuy);
  features.On("GuildShopRefresh", GuildShopRefresh);
}

}  // namespace tavu::server
