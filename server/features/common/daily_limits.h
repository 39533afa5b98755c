#pragma once

#include <span>
#include <variant>

#include "server/core/features.h"

namespace tavu::server {

/// The free uses left today of an `ENUM_DAILY_LIMIT` whose allowance is raised by `bonus`; `INT_MAX` if it has no
/// limit.
int FreeUsesLeft(const Request& request, Player player, int limit, int bonus = 0);
/// Takes the price of today's next purchase of an `ENUM_DAILY_BUY` and counts it, or refuses. Gives the price's row,
/// whose award is the caller's to give. `percent_off` lowers each amount by that share, its fraction dropped, as the
/// panels that show such a discount reckon it.
Ref<dailycost_config> PayDailyPurchase(const Request& request, Player player, int module, float percent_off = 0);

/// A count of the player's day, kept in a field of `character_daily_info`, that spends on what players share, or the
/// day's purchases of more of it, kept in `character_daily_buy_info`.
struct SharedDayCount {
  const char* name;
  std::variant<int character_daily_info::*, int character_daily_buy_info::*> count;
};
/// Keeps such counts by the server's game day, before and after each operation: a day of the player's that a moved
/// clock began brings none of them back while the server's day lasts, and the server's next day starts them afresh
/// whatever the player's clock says.
void KeepCountsOnTheServersDay(Request& request, Player player, std::span<const SharedDayCount> counts);

}  // namespace tavu::server
