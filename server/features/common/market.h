#pragma once

#include <string>

#include "server/core/features.h"

namespace tavu::server {

// What the market's operations (shop/market.cpp) give the other groups that sell from a market of their own.

/// What a market slot asks for its good.
struct OfferTerms {
  int market_type = 0;
  int slot = 0;
  /// Shown on the good; the price is already what the player pays.
  float discount = 1;
  int price_type = 0;
  int price = 0;
  /// When the slot is renewed; empty where nothing renews it.
  std::string renewed_at;
};

/// Puts `good` on `offer` on those terms, unsold, as of now.
void Stock(Request& request, market_info& offer, const market_config& good, const OfferTerms& terms);

}  // namespace tavu::server
