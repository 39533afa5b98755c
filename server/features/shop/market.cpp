// The market: goods rolled per player, new ones every six hours or sooner for gold, and a chest that purchases fill.
// Beside the rolled goods, the kept ones come back with every refresh: each player sees those its career can use.
#include <vector>

#include "data/conditions/enum_condition_helper.h"
#include "data/wire/daily_buy.h"
#include "data/wire/guide_step.h"
#include "data/wire/market_type.h"
#include "data/wire/system_unlock.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "server/core/features.h"
#include "server/features/common/daily_limits.h"
#include "server/features/common/equipment.h"
#include "server/features/common/flash_sale.h"
#include "server/features/common/guides.h"
#include "server/features/common/market.h"
#include "server/features/common/maze_market.h"
#include "server/features/common/systems.h"
#include "server/features/common/wish_box.h"

namespace tavu::server {
namespace {

constexpr int kSlots = 6;
// `market_config::type`: rolled into the market's slots by weight, or kept in slots after them.
constexpr int kRolled = 1, kKept = 2;
constexpr int kHoursBetweenRefreshes = 6;
constexpr int kFirstRefreshHour = 5;
constexpr int kRefreshPrices = ENUM_DAILY_BUY_DAILY_BUY_MARKET;
/// Takes its learnt level's share off a paid refresh, the price that the market shows and checks.
constexpr int kRefreshTech = 9;
constexpr int kRefreshGuide = 40;
/// Follows the refresh's guide once its refresh is done; a skip of the refresh's guide reports it done as well.
constexpr int kBuyingGuide = 41;
constexpr int kChestLoot = 900010;
constexpr char kSource[] = "market_buy";

/// The first refresh time after `now`: 05:00, 11:00, 17:00 or 23:00.
DateTime NextRefresh(DateTime now) {
  DateTime at = now.Date().AddHours(kFirstRefreshHour - kHoursBetweenRefreshes);
  while (at <= now) at = at.AddHours(kHoursBetweenRefreshes);
  return at;
}

/// A choice from "value:weight" pieces such as "1:6,0.8:3"; `fallback` for an empty text.
float Roll(std::string_view choices, float fallback) {
  std::vector<std::pair<float, float>> weighted;
  float total = 0;
  for (const std::string& piece : Split(choices, ',', EmptyPieces::Drop)) {
    const std::vector<std::string> sides = Split(piece, ':');
    if (sides.size() != 2 || ParseFloat(sides[1]) <= 0) continue;
    weighted.emplace_back(ParseFloat(sides[0]), ParseFloat(sides[1]));
    total += weighted.back().second;
  }
  float pick = Random::Range(0.0f, total);
  for (const auto& [value, weight] : weighted) {
    if ((pick -= weight) < 0) return value;
  }
  return weighted.empty() ? fallback : weighted.back().first;
}

/// The first value of such a choice, for a good that is not rolled.
float First(std::string_view choices, float fallback) {
  const std::vector<std::string> pieces = Split(choices, ',', EmptyPieces::Drop);
  const std::vector<std::string> sides = pieces.empty() ? std::vector<std::string>{} : Split(pieces.front(), ':');
  return sides.empty() ? fallback : ParseFloat(sides.front());
}

int PriceIn(const market_config& good, int price_type) {
  switch (price_type) {
    case ENUM_CONDITION_DIAMOND:
      return good.diamond;
    case ENUM_CONDITION_FRIEND_MONEY:
      return good.friend_money;
    default:
      return good.gold;
  }
}

/// Equipment of another career is of no use to the player; everything else is for all.
bool IsForPlayer(Request& request, Player me, int item_id) {
  const Ref<equip_config> piece = request.tables.dict_equip_config.Get(item_id);
  return !piece || IsForCareer(*piece, me);
}

/// Puts `good` in the player's market slot, in place of what was there.
void Offer(Request& request, Player me, int slot, const market_config& good, float discount, int price_type,
           const std::string& next) {
  Ref<market_info> existing;
  for (const Ref<market_info>& row : me.Rows<market_info>()) {
    if (row->market_type == ENUM_MARKET_TYPE_MARKET_NORMAL && row->slot == slot) existing = row;
  }
  Stock(request, existing ? *existing : me.Add<market_info>(), good,
        {.market_type = ENUM_MARKET_TYPE_MARKET_NORMAL,
         .slot = slot,
         .discount = discount,
         .price_type = price_type,
         .price = static_cast<int>(discount * static_cast<float>(PriceIn(good, price_type))),
         .renewed_at = next});
}

/// Replaces the player's market goods by a new roll: each slot a different good that fits the player's power. The kept
/// goods follow, unrolled, so that they move no roll.
void RollGoods(Request& request, Player me) {
  const int power = me.Info().battle_power;
  std::vector<Ref<market_config>> pool = request.tables.dict_market_config.FindAll([&](const market_config& row) {
    return row.market_type == ENUM_MARKET_TYPE_MARKET_NORMAL && row.type == kRolled && row.weight > 0 &&
           power >= row.battle_power_min && (row.battle_power_max <= 0 || power <= row.battle_power_max);
  });
  Require(!pool.empty(), "The market has nothing to sell.");
  const std::string next = NextRefresh(request.now).ToString();
  for (int slot = 1; slot <= kSlots && !pool.empty(); ++slot) {
    int total = 0;
    for (const Ref<market_config>& row : pool) total += row->weight;
    int pick = Random::Range(0, total);
    auto chosen = pool.begin();
    while ((pick -= (*chosen)->weight) >= 0) ++chosen;
    const market_config& good = **chosen;
    const float discount = Roll(good.discount_roll, 1);
    Offer(request, me, slot, good, discount, static_cast<int>(Roll(good.price_type_roll, ENUM_CONDITION_GOLD)), next);
    pool.erase(chosen);
  }
  int slot = kSlots;
  for (const Ref<market_config>& good : request.tables.dict_market_config) {
    if (good->market_type != ENUM_MARKET_TYPE_MARKET_NORMAL || good->type != kKept ||
        !IsForPlayer(request, me, good->item_id))
      continue;
    Offer(request, me, ++slot, *good, First(good->discount_roll, 1),
          static_cast<int>(First(good->price_type_roll, ENUM_CONDITION_GOLD)), next);
  }
}

/// The slot of the good that the market lists first: the client lists the player's rows in their order.
int FirstListedSlot(Player me) {
  for (const Ref<market_info>& row : me.Rows<market_info>()) {
    if (row->market_type == ENUM_MARKET_TYPE_MARKET_NORMAL) return row->slot;
  }
  return 0;
}

bool Due(Request& request, Player me) {
  for (const Ref<market_info>& row : me.Rows<market_info>()) {
    if (row->market_type != ENUM_MARKET_TYPE_MARKET_NORMAL) continue;
    const std::optional<DateTime> at = DateTime::TryParse(row->auto_refresh_time);
    return !at || *at <= request.now;
  }
  return true;
}

/// A free refresh changes nothing until the goods are due; a paid one takes the day's next price.
void MarketRefresh(Request& request, int use_gold, int market_type, int is_guide) {
  if (market_type == ENUM_MARKET_TYPE_MARKET_FLASH_SALE && use_gold == 0)
    return FlashSaleRefresh(request, request.Me());
  Require(market_type == ENUM_MARKET_TYPE_MARKET_NORMAL, "This market is not open.", ErrorCode::BadRequest);
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_MARKET);
  if (use_gold == 0) {
    if (Due(request, me)) RollGoods(request, me);
    return;
  }
  // The tutorial's refresh is free, once, beside the day's paid ones, for a player whose guide may be at it. The guide
  // reports its step before the refresh goes out, so its group may read as done already; the buying guide after it is
  // done only once the refresh is, or once the guide was skipped.
  const bool guided = is_guide == 1 && me.Amount(ENUM_CONDITION_MARKET_LIFE_COUNT) == 0 &&
                      GuideReached(request, me, kRefreshGuide) && !GuideDone(me, kBuyingGuide);
  if (!guided) PayDailyPurchase(request, me, kRefreshPrices, TechDelta(request, me, kRefreshTech));
  me.Give(ENUM_CONDITION_MARKET_LIFE_COUNT, 1);
  RollGoods(request, me);
}

void MarketBuy(Request& request, int slot, int market_type, int is_guide) {
  Require(market_type == ENUM_MARKET_TYPE_MARKET_NORMAL || market_type == ENUM_MARKET_TYPE_MARKET_MAZE ||
              market_type == ENUM_MARKET_TYPE_MARKET_PETWISH || market_type == ENUM_MARKET_TYPE_MARKET_FLASH_SALE,
          "This market is not open.", ErrorCode::BadRequest);
  const Player me = request.Me();
  Ref<market_info> offer;
  for (const Ref<market_info>& row : me.Rows<market_info>()) {
    if (row->market_type == market_type && row->slot == slot) offer = row;
  }
  Require(offer != nullptr, "There is no such good.");
  Require(offer->sold == 0, "That has been sold.");
  if (const Ref<equip_config> piece = request.tables.dict_equip_config.Get(offer->item_id)) {
    Require(IsForCareer(*piece, me), "That is for another profession.");
    me.RequireRoomFor(offer->item_id, offer->item_num);
  }
  if (market_type == ENUM_MARKET_TYPE_MARKET_FLASH_SALE) return FlashSaleBuy(request, me, *offer);
  // The maze's shop rooms and the wish boxes sell from markets of their own, which no refresh renews and no chest
  // counts.
  if (market_type == ENUM_MARKET_TYPE_MARKET_MAZE || market_type == ENUM_MARKET_TYPE_MARKET_PETWISH) {
    if (market_type == ENUM_MARKET_TYPE_MARKET_MAZE) RequireMazeGoodInReach(request, me, *offer);
    if (market_type == ENUM_MARKET_TYPE_MARKET_PETWISH) RequireWishBoxOpen(request, me, *offer);
    me.Pay(offer->price_type, offer->price);
    offer->sold = 1;
    me.Give(offer->item_id, offer->item_num, kSource);
    return;
  }
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_MARKET);
  Require(!Due(request, me), "The market has new goods: look again.");
  // The buying guide's purchase is sent without a look at the purse, and its guide moves on at once: it is free, once,
  // while the guide may be at it, for the good it points at. Its step is reported just after it.
  const bool guided = is_guide == 1 && slot == FirstListedSlot(me);
  if (!TakeGuidedStep(request, me, kGuidedBuyStep, guided)) me.Pay(offer->price_type, offer->price);
  offer->sold = 1;
  me.Give(offer->item_id, offer->item_num, kSource);
  me.Give(ENUM_CONDITION_MARKET_CHEST_COUNT, 1);
  me.Give(ENUM_CONDITION_DAILY_MARKET, 1);
}

void MarketChestOpen(Request& request) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_MARKET);
  const int most = request.tables.s_market_setting->chest_max;
  int& count = me.One<character_statistic_info>().market_chest_count;
  Require(most > 0 && count >= most, "The chest isn't full yet.");
  count -= most;
  const chest_config& chest = *Require(request.tables.dict_chest_config.Get(kChestLoot), "The chest is empty.");
  me.GiveRolled(chest.loot, "market_chest");
}

}  // namespace

void Stock(Request& request, market_info& offer, const market_config& good, const OfferTerms& terms) {
  offer.market_type = terms.market_type;
  offer.slot = terms.slot;
  offer.market_id = good.id;
  offer.item_id = good.item_id;
  offer.item_num = good.num;
  offer.group_type = good.type;
  offer.discount = terms.discount;
  offer.price_type = terms.price_type;
  offer.price = terms.price;
  offer.sold = 0;
  offer.refresh_time = request.now.ToString();
  offer.auto_refresh_time = terms.renewed_at;
}

void RegisterMarket(Features& features) {
  features.On("MarketRefresh", MarketRefresh);
  features.On("MarketBuy", MarketBuy);
  features.On("MarketChestOpen", MarketChestOpen);
}

}  // namespace tavu::server
