// The flash sale: a small market of discounted goods, refilled each morning while a discount activity runs; every
// good sold out fills the day's bar towards the sale's reward.
#include <algorithm>
#include <vector>

#include "data/conditions/enum_condition_helper.h"
#include "data/wire/market_type.h"
#include "engine/core/date_time.h"
#include "engine/core/text.h"
#include "server/core/features.h"
#include "server/features/common/flash_sale.h"
#include "server/features/common/market.h"

namespace tavu::server {
namespace {

// A refresh finds the running sale, restocks the player's flash-sale rows if they are due and
// sends the market rows; a purchase makes the same two checks but never restocks. The refill time
// kept on the rows links the two: Refill stamps it, and Due reads it against the request's clock.
// So a refresh has to come before the first purchase, and again once that time is reached.
constexpr int kDiscountCatalog = 5;
constexpr int kSlots = 6;
constexpr int kRefillHour = 5;

// The start time counts and the end time doesn't; a row with either time unreadable is passed
// over, and no match gives null.
Ref<activity_config> RunningSale(Request& request) {
  return request.tables.dict_activity_config.Find([&](const activity_config& row) {
    const auto start = DateTime::TryParse(row.starttime), end = DateTime::TryParse(row.expiretime);
    return row.catalog == kDiscountCatalog && start && end && *start <= request.now && request.now < *end;
  });
}

// The next 05:00 strictly after `now`: 04:59 gives today's, while 05:00 exactly gives tomorrow's,
// so new stock isn't due at once.
DateTime NextRefill(DateTime now) {
  DateTime at = now.Date().AddHours(kRefillHour);
  return at > now ? at : at.AddDays(1);
}

// The first flash-sale row answers for the rest, as Refill stamps them alike; no row, or an
// unreadable time, means due.
bool Due(Request& request, Player me) {
  for (const Ref<market_info>& row : me.Rows<market_info>()) {
    if (row->market_type != ENUM_MARKET_TYPE_MARKET_FLASH_SALE) continue;
    const std::optional<DateTime> at = DateTime::TryParse(row->auto_refresh_time);
    return !at || *at <= request.now;
  }
  return true;
}

/// The sale's goods are its market's rows in order, each at its diamond price with its own discount.
void Refill(Request& request, Player me) {
  std::vector<Ref<market_config>> goods = request.tables.dict_market_config.FindAll(
      [](const market_config& row) { return row.market_type == ENUM_MARKET_TYPE_MARKET_FLASH_SALE && row.weight > 0; });
  Require(!goods.empty(), "The sale has nothing to sell.");
  std::ranges::sort(goods, {}, &market_config::id);
  // Comes after the check for goods, so that an empty table leaves the old stock, and before the
  // adding, which it would undo.
  me.Rows<market_info>().RemoveIf(
      [](const market_info& row) { return row.market_type == ENUM_MARKET_TYPE_MARKET_FLASH_SALE; });
  const std::string next = NextRefill(request.now).ToString();
  for (int slot = 1; slot <= kSlots && slot <= std::ssize(goods); ++slot) {
    const market_config& good = *goods[slot - 1];
    Stock(request, me.Add<market_info>(), good,
          {.market_type = ENUM_MARKET_TYPE_MARKET_FLASH_SALE,
           .slot = slot,
           .discount = TryParseFloat(good.discount_roll).value_or(1),
           .price_type = ENUM_CONDITION_DIAMOND,
           .price = good.diamond,
           .renewed_at = next});
  }
}

}  // namespace

void FlashSaleRefresh(Request& request, Player me) {
  const Ref<activity_config> sale = Require(RunningSale(request), "There is no sale on.");
  if (Due(request, me)) Refill(request, me);
  character_daily_info& today = me.One<character_daily_info>();
  // Zero means no reward is picked yet; later refreshes keep the first pick.
  if (today.flash_sale_activity_quest_id == 0) {
    const Ref<activity_quest_config> reward =
        request.tables.dict_activity_quest_config.Find(&activity_quest_config::activity_id, sale->id);
    if (reward) today.flash_sale_activity_quest_id = reward->id;
  }
  request.SendMine<market_info>();
}

void FlashSaleBuy(Request& request, Player me, market_info& offer) {
  Require(RunningSale(request) != nullptr, "The sale is over.");
  // Refuses rather than refills, as a refill would remove the row that `offer` refers to.
  Require(!Due(request, me), "The sale has new goods: look again.");
  me.Pay(offer.price_type, offer.price);
  offer.sold = 1;
  me.Give(offer.item_id, offer.item_num, "market_buy");
  me.One<character_daily_info>().flash_sale_progress += request.tables.s_shop_setting->flash_sale_single_progress;
}

}  // namespace tavu::server
