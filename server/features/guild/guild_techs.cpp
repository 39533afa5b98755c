// The guild's research: its leader and co-leaders unlock and raise its techs with the guild's funds, each level
// waiting for a guild level. The techs are kept with the guild, where the services read their bonuses.
#include "data/wire/system_unlock.h"
#include "engine/core/text.h"
#include "server/core/features.h"
#include "server/features/common/systems.h"
#include "server/features/guild/guild_store.h"

namespace tavu::server {
namespace {

RecordList<guild_tech_info> Techs(Request& request, int guild_id) {
  return request.store.Shared<guild_tech_info>(guild_id);
}

/// The tech's row of that level, or a refusal.
const guild_tech_config& LevelRow(Request& request, int skill_id, int level, std::string_view otherwise) {
  return *Require(request.tables.dict_guild_tech_config.Find([&](const guild_tech_config& row) {
    return row.skill_id == skill_id && row.skill_level == level;
  }),
                  otherwise);
}

/// The requester's guild, once the research is open to them and they may spend its funds.
guild_info& RequireResearcher(Request& request) {
  RequireSystemOpen(request, request.Me(), ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD_TECH);
  guild_info& guild = RequireMyGuild(request);
  Require(MyMember(request, guild).place >= kCoLeader, "Only the guild's leader and co-leaders choose its research.");
  return guild;
}

/// Takes the level's price from the guild's funds once the guild is of its level.
void PayFor(guild_info& guild, const guild_tech_config& row) {
  Require(guild.level >= ParseInt(row.condition), "The guild's level is too low for that.");
  const int cost = *Require(TryParseInt(row.cost), "That research has no price.", ErrorCode::BadRequest);
  Require(guild.money >= cost, "The guild hasn't the funds for that.", ErrorCode::NotEnough);
  guild.money -= cost;
}

void SendTechs(Request& request, const guild_info& guild) {
  RecordList<guild_tech_info> techs = Techs(request, guild.id);
  request.reply.SendAll(techs);
  SendMyGuild(request);
}

void GuildTechGetList(Request& request) {
  RequireSystemOpen(request, request.Me(), ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD_TECH);
  SendTechs(request, RequireMyGuild(request));
}

void GuildTechUnlock(Request& request, int skill_id) {
  guild_info& guild = RequireResearcher(request);
  const guild_tech_config& first = LevelRow(request, skill_id, 1, "There is no such research.");
  RecordList<guild_tech_info> techs = Techs(request, guild.id);
  Require(!techs.Find(&guild_tech_info::skill_id, skill_id), "The guild has that research already.");
  PayFor(guild, first);
  const Ref<guild_tech_info> tech = MakeRef<guild_tech_info>();
  tech->id = request.store.NextId("guild_tech");
  tech->guild_id = guild.id;
  tech->skill_id = skill_id;
  tech->skill_level = 1;
  tech->unlock_time = request.now.ToString();
  tech->last_upgrade_time = tech->unlock_time;
  techs.Add(tech);
  SendTechs(request, guild);
}

void GuildTechUpgrade(Request& request, int skill_id) {
  guild_info& guild = RequireResearcher(request);
  RecordList<guild_tech_info> techs = Techs(request, guild.id);
  guild_tech_info& tech = *Require(techs.Find(&guild_tech_info::skill_id, skill_id), "Unlock that research first.");
  PayFor(guild, LevelRow(request, skill_id, tech.skill_level + 1, "That research is at its top level."));
  ++tech.skill_level;
  tech.last_upgrade_time = request.now.ToString();
  SendTechs(request, guild);
}

}  // namespace

void RegisterGuildTechs(Features& features) {
  features.On("GuildTechGetList", GuildTechGetList);
  features.On("GuildTechUnlock", GuildTechUnlock);
  features.On("GuildTechUpgrade", GuildTechUpgrade);
}

}  // namespace tavu::server
