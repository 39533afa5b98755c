#pragma once

#include "engine/core/ref.h"

namespace tavu {

class Item;
struct Goods;

/// A purchase in preparation.
struct BuyItemInfo {
  int unitPrice = 0;
  /// The currency or item that pays.
  Ref<Item> Money;
  /// What is bought.
  Ref<Item> Prop;
  Ref<Goods> goods;
  /// 3 lets the count's slider move.
  int BuyType = 0;
};

namespace UIFeatureCommon {

/// Handed from a goods cell to the buy panels.
inline Ref<BuyItemInfo> buyItemInfo;

}  // namespace UIFeatureCommon

/// The `BuyType` of a purchase whose count the slider moves.
inline constexpr int kMovableSlider = 3;

}  // namespace tavu
