#pragma once

#include "server/core/features.h"

namespace tavu::server {

/// The free uses left today of an `ENUM_DAILY_LIMIT` whose allowance is raised by `bonus`; `INT_MAX` if it has no
/// limit.
int FreeUsesLeft(const Request& request, Player player, int limit, int bonus = 0);
/// Takes the price of today's next purchase of an `ENUM_DAILY_BUY` and counts it, or refuses. Gives the price's row,
/// whose award is the caller's to give.
Ref<dailycost_config> PayDailyPurchase(const Request& request, Player player, int module);

}  // namespace tavu::server
