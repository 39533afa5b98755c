#pragma once

#include "server/core/request.h"

namespace tavu::server {

// Where the guilds are kept, for the guild's operations.

enum GuildPlace { kMember = 1, kElite = 3, kCoLeader = 5, kLeader = 10 };
enum GuildList { kRecommendList = 1, kTopList = 2, kSearchList = 3 };

/// Every guild of every server, in the order they were founded.
RecordList<guild_info> Guilds(Request& request);
RecordList<guild_member_info> Members(Request& request, int guild_id);
/// Those waiting to join the guild.
RecordList<guild_received_application_info> Applications(Request& request, int guild_id);

/// The requester's guild, or a refusal.
guild_info& RequireMyGuild(Request& request);
/// The requester's row among the guild's members.
guild_member_info& MyMember(Request& request, const guild_info& guild);
/// The requester's guild and its members.
void SendMyGuild(Request& request);

}  // namespace tavu::server
