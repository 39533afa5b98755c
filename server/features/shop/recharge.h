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

}  // namespace tavu::server
