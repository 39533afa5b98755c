#pragma once

#include <string>

#include "engine/core/handle.h"

namespace tavu {

/// Buys recharge products. Without a publisher's SDK that is one `ShopBuyIAP` request, whose reply the panels follow.
/// With one, the server reports the payment over the socket, and once it has confirmed the order
/// "game_platform_buy_success" is broadcast with the product's id.
class PayManager : public Tracked {
 public:
  static PayManager& Instance();
  static std::string ServerAddress();
  static std::string MakeOrderId(int iap);

  /// Does nothing for an id that `iap_product_config` lacks.
  void Pay(int iapId);

 private:
  PayManager();
  void OnPayResultCallback(int iapId, const std::string& desc);
};

}  // namespace tavu
