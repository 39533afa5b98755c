#pragma once

#include <string_view>

namespace tavu {

/// Present while the bag is open: the item detail offers selling only then.
inline constexpr std::string_view kCheckInventoryKey = "IsCheckInventory";
/// The tab that a jump opens the bag on.
inline constexpr std::string_view kBagTabKey = "Jump_BagTypeID";

namespace UIFeatureBag {

/// Combines the loose jewel `compositeJewelID` into the next level, or with 0 every jewel that can be.
void JewelCombine(int compositeJewelID);

}  // namespace UIFeatureBag
}  // namespace tavu

namespace tavu::BagSale {

/// The sale under way, which the detail and the sell dialog both set: its pieces, and the price of each.
inline int sellCount = 0;
inline int pricePerSell = 0;

}  // namespace tavu::BagSale
