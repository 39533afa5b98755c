#pragma once

#include <string>

#include "game/player/items/item_types.h"

namespace tavu {

class UIHandler;

/// A line of the wings panel, shown by an `ItemComnCondition`.
struct WingsBuffDescAndState {
  std::string LvDesc;
  std::string buffDesc;
  std::string condition;
  bool isEnable = false;
};

namespace UIFeatureBag {

/// Has the open cells of a currency hold their rolls for so many seconds, or until flying coins arrive.
void CurrencyDelayRoll(float delay, CurrencyType type);
/// Whether a shown currency cell has yet to reach its amount, rolling or held.
bool CurrencyRolling();

}  // namespace UIFeatureBag

void RegisterItemCommonItem(UIHandler& handlers);
void RegisterItemCurrency(UIHandler& handlers);
void RegisterSmallCells(UIHandler& handlers);

inline void RegisterCells(UIHandler& handlers) {
  RegisterItemCommonItem(handlers);
  RegisterItemCurrency(handlers);
  RegisterSmallCells(handlers);
}

}  // namespace tavu
