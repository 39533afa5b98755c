#pragma once

#include "server/core/request.h"

namespace tavu::server {

// What the guilds' operations (guild/guild_store.cpp) give other groups' operations.

/// Every guild of every server, in the order they were founded.
RecordList<guild_info> Guilds(Request& request);
/// The guild's battle power: its members' powers as they stand now, added up.
int GuildPower(Request& request, int guild_id);

}  // namespace tavu::server
