#pragma once

#include "server/core/features.h"

namespace tavu::server {

// What the pets' wishes (pet/wish.cpp) give other groups' operations.

/// The chests that a gold and a diamond wish roll.
inline constexpr int kGoldWishLoot = 270001, kDiamondWishLoot = 270002;
/// Refuses the purchase of a wish box's good once its box has closed.
void RequireWishBoxOpen(Request& request, Player player, const market_info& good);

}  // namespace tavu::server
