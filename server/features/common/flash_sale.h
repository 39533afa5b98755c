#pragma once

#include "server/core/features.h"

namespace tavu::server {

// What the activities' flash sale (activity/flash_sale.cpp) gives the market's operations.

/// Renews the sale's goods once their refill time has come; refused while no sale is on.
void FlashSaleRefresh(Request& request, Player player);
/// Sells one of the sale's goods, and moves the day's progress on.
void FlashSaleBuy(Request& request, Player player, market_info& offer);

}  // namespace tavu::server
