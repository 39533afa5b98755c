#pragma once

#include <filesystem>
#include <string>

namespace tavu::server {

class Request;

/// The key of the stand-in store, made in `data_dir` when it has none.
std::string LoadStoreKey(const std::filesystem::path& data_dir);

/// The stand-in store's checkout of a product for the authenticated requester: a receipt that names a fresh order, the
/// product, its price, the character and the time, signed with the store's key. Refuses a product that isn't sold.
std::string CheckOut(Request& request, int iap_id);

/// A payment that the store reported.
struct PaidOrder {
  int character_id = 0;
  int iap_id = 0;
  std::string order;
  /// False when the order had been granted before: then nothing was given again.
  bool granted = false;
};
/// The store's notice of a payment, which is its receipt: the product is given to the receipt's character, once per
/// order. Refuses a receipt that the store didn't sign, or whose product, price or character doesn't match.
PaidOrder GrantPaidOrder(Request& request, const std::string& receipt);

}  // namespace tavu::server
