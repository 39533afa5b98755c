#pragma once

#include <string_view>

#include "data/conditions/data_parser_helper.h"

namespace tavu {

/// In `TD::val`: the tab that the recharge shop opens on.
inline constexpr std::string_view kShopTabKey = "Jump_ShopTypeID";

// What the shop cells and other groups' cells leave for the buy dialogs. Other groups spell them out.

/// In `TD::obj`: the `shop_config` row that the count dialog sells.
inline constexpr std::string_view kPetShopGoodKey = "PetShopGood";
/// In `TD::obj`: the arena's `ladder_shop_config` row that the count dialog sells.
inline constexpr std::string_view kArenaShopGoodKey = "AreanShopGood";
/// In `TD::val`: the count dialog's buy record is a maze good, or a plain item.
inline constexpr std::string_view kBuyMazeGoodKey = "BuyMazeGood";
inline constexpr std::string_view kBuyNormalItemKey = "BuyNormalItem";
/// In `TD::obj`: the `shop_config` row, or the market's `Goods`, that the goods detail shows.
inline constexpr std::string_view kShopGoodsDetailKey = "ItemRMBShopGoods_goodsDetail";
inline constexpr std::string_view kMarketGoodsDetailKey = "ItemMackerGoods_goodsDetail";

}  // namespace tavu
