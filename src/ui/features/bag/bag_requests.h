#pragma once

#include <functional>
#include <string_view>

namespace tavu {

/// Present while the bag is open: the item detail offers selling only then.
inline constexpr std::string_view kCheckInventoryKey = "IsCheckInventory";
/// The tab that a jump opens the bag on.
inline constexpr std::string_view kBagTabKey = "Jump_BagTypeID";

namespace UIFeatureBag {

/// Combines the loose jewel `compositeJewelID` into the next level, or with 0 every jewel that can be.
void JewelCombine(int compositeJewelID);
/// Melts every piece of the equipment bag, one request a step: a piece that beats what its slot wears, or fills an
/// empty one, is put on first. Ends with a tip and then `a`; a refused step ends it with an error logged.
void QuickMelting(std::function<void()> a);

}  // namespace UIFeatureBag
}  // namespace tavu

namespace tavu::BagSale {

/// The sale under way, which the detail and the sell dialog both set: its pieces, and the price of each.
inline int sellCount = 0;
inline int pricePerSell = 0;

}  // namespace tavu::BagSale
