#pragma once

#include <string>

#include "server/core/request.h"

namespace tavu::server {

/// Makes a character with every feature's starting records. Account 0 suits a computer-played rival.
Player NewCharacter(Request& request, int account_id, int server_id, const std::string& name, int career);

/// Refuses a name that is empty, too long or another character's on that server.
void Rename(Request& request, Player player, const std::string& name);

}  // namespace tavu::server
