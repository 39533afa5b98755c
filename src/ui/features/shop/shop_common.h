#pragma once

#include <string_view>

#include "data/conditions/data_parser_helper.h"

namespace tavu {

/// In `TD::val`: the tab that the recharge shop opens on.
inline constexpr std::string_view kShopTabKey = "Jump_ShopTypeID";

// What the shop cells leave for the buy dialogs; what other groups' cells leave for them is in common's shared keys.

/// In `TD::obj`: the `shop_config` row that the count dialog sells.
inline constexpr std::string_view kPetShopGoodKey = "PetShopGood";
/// In `TD::obj`: the `shop_config` row that the goods detail shows.
inline constexpr std::string_view kShopGoodsDetailKey = "ItemRMBShopGoods_goodsDetail";

/// The exchange shop's kind that a jump opens it on.
inline constexpr std::string_view kExchangeShopTypeKey = "Jump_ExChangeShopTypeID";

}  // namespace tavu
