#pragma once

#include "server/core/features.h"

namespace tavu::server {

// What the pets' wishes (pet/wish.cpp) give other groups' operations.

/// The market type of the wish boxes' goods.
inline constexpr int kWishBoxMarketType = 3;
/// Refuses the purchase of a wish box's good once its box has closed.
void RequireWishBoxOpen(Request& request, Player player, const market_info& good);

}  // namespace tavu::server
