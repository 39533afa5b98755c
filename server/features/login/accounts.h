#pragma once

#include <string>
#include <vector>

#include "server/core/request.h"

namespace tavu::server {

/// The account that a token was issued for, or a refusal.
account_info& AccountOf(Request& request, const std::string& account_token);

/// Sends the account record, which sets the client's clock, with the servers' states and its character counts.
/// Change the returned copy for what is sent but not saved.
account_info& SendAccount(Request& request, const account_info& account, const std::string& account_token);

/// Oldest first.
std::vector<Player> CharactersOf(Request& request, int account_id, int server_id);

}  // namespace tavu::server
