#include "server/features/guild/guild_store.h"

namespace tavu::server {

RecordList<guild_info> Guilds(Request& request) { return request.store.Shared<guild_info>(0); }

RecordList<guild_member_info> Members(Request& request, int guild_id) {
  return request.store.Shared<guild_member_info>(guild_id);
}

RecordList<guild_received_application_info> Applications(Request& request, int guild_id) {
  return request.store.Shared<guild_received_application_info>(guild_id);
}

guild_info& RequireMyGuild(Request& request) {
  const int id = request.Me().Info().guild_id;
  Require(id > 0, "You aren't in a guild.");
  return *Require(Guilds(request).Find(&guild_info::id, id), "Your guild is no more.");
}

guild_member_info& MyMember(Request& request, const guild_info& guild) {
  return *Require(Members(request, guild.id).Find(&guild_member_info::character_id, request.Me().Id()),
                  "You aren't in that guild.");
}

void SendMyGuild(Request& request) {
  guild_info& guild = RequireMyGuild(request);
  request.reply.Send(Guilds(request).Find(&guild_info::id, guild.id));
  request.reply.SendAll(Members(request, guild.id));
}

}  // namespace tavu::server
