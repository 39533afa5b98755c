#pragma once

#include "server/core/features.h"

namespace tavu::server {

// What the pets' wishes (pet/wish.cpp) give other groups' operations.

/// The market type of the wish boxes' goods.
inline constexpr int kWishBoxMarketType = 3;
/// The chests that a gold and a diamond wish roll.
inline constexpr int kGoldWishLoot = 270001, kDiamondWishLoot = 270002;
/// What a full wish bar buys: a bundle of wild shards, or a pet's shards, whose id is this base and the pet's.
inline constexpr int kWildShards = 391005, kPetShardBase = 500000;
/// Refuses the purchase of a wish box's good once its box has closed.
void RequireWishBoxOpen(Request& request, Player player, const market_info& good);

}  // namespace tavu::server
