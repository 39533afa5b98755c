#pragma once

namespace tavu {

/// The `market_type` of `market_config` and `market_info` rows and of the market operations: whose goods they are.
/// Unscoped, since the rows and the operations carry them as plain numbers.
enum ENUM_MARKET_TYPE : int {
  ENUM_MARKET_TYPE_MARKET_NORMAL = 1,
  ENUM_MARKET_TYPE_MARKET_MAZE = 2,
  ENUM_MARKET_TYPE_MARKET_PETWISH = 3,
  ENUM_MARKET_TYPE_MARKET_FLASH_SALE = 4,
};

/// A wish box's goods have the slots from its `pos` times this, plus 1, up to that plus `kWishBoxGoodsEach`.
inline constexpr int kWishBoxSlotsPerPos = 100000;
inline constexpr int kWishBoxGoodsEach = 6;

}  // namespace tavu
