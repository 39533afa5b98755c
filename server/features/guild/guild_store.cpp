#include "server/features/guild/guild_store.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "engine/core/reflect.h"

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

void NameLeader(Request& request, guild_info& guild) {
  const Player leader = request.Character(guild.leader);
  if (leader.Exists()) guild.leader_name = leader.Info().name;
}

void SendMyGuild(Request& request) {
  guild_info& guild = RequireMyGuild(request);
  NameLeader(request, guild);
  request.reply.Send(Guilds(request).Find(&guild_info::id, guild.id));
  request.reply.SendAll(Members(request, guild.id));
  GuildToday(request, guild.id);
  request.reply.Send(request.store.Shared<guild_daily_info>(guild.id).First());
}

guild_daily_info& GuildToday(Request& request, int guild_id) {
  RecordList<guild_daily_info> rows = request.store.Shared<guild_daily_info>(guild_id);
  if (rows.empty()) {
    const Ref<guild_daily_info> row = MakeRef<guild_daily_info>();
    row->id = guild_id;
    rows.Add(row);
  }
  guild_daily_info& today = *rows.First();
  const std::optional<DateTime> last = DateTime::TryParse(today.last_refersh_time);
  // The members' clocks may have been moved apart, and the day is the guild's.
  if (!last || GameDay(*last) != GameDay(request.ServerNow())) {
    today.activity = 0;
    today.pray_progress = 0;
    today.last_refersh_time = request.ServerNow().ToString();
  }
  return today;
}

namespace {

/// An award of the guild's day that the player has claimed, and the server's game day it was claimed on.
struct guild_day_claim : Record {
  TAVU_REFLECTED(guild_day_claim);
  int award = 0;
  std::string day;
};
TAVU_REFLECT(guild_day_claim, Record, award, day);

/// The player's claims of the server's game day.
RecordList<guild_day_claim> ClaimsToday(Request& request, Player player) {
  RecordList<guild_day_claim> claims = request.store.Shared<guild_day_claim>(player.Id());
  const std::string today = GameDay(request.ServerNow()).ToString();
  claims.RemoveIf([&](const guild_day_claim& row) { return row.day != today; });
  return claims;
}

}  // namespace

bool ClaimedOnGuildDay(Request& request, Player player, int award) {
  return static_cast<bool>(ClaimsToday(request, player).Find(&guild_day_claim::award, award));
}

void ClaimOnGuildDay(Request& request, Player player, int award, std::string_view refusal) {
  RecordList<guild_day_claim> claims = ClaimsToday(request, player);
  const std::string today = GameDay(request.ServerNow()).ToString();
  Require(!claims.Find(&guild_day_claim::award, award), refusal);
  claims.Add(MakeRef<guild_day_claim>());
  claims.Last()->award = award;
  claims.Last()->day = today;
}

void GainActivity(Request& request, guild_info& guild, int activity) {
  guild.activity += activity;
  while (const Ref<guild_level_config> next = request.tables.dict_guild_level_config.Get(guild.level + 1)) {
    if (guild.activity < next->activity) break;
    ++guild.level;
    guild.member_max = next->member_max;
    guild.epic_member_max = next->epic_member_max;
  }
}

int GuildTechBonus(Request& request, int guild_id, int effect) {
  int bonus = 0;
  for (const Ref<guild_tech_info>& tech : request.store.Shared<guild_tech_info>(guild_id)) {
    const Ref<guild_tech_config> row = request.tables.dict_guild_tech_config.Find([&](const guild_tech_config& config) {
      return config.skill_id == tech->skill_id && config.skill_level == tech->skill_level;
    });
    if (row && row->module_effect == effect) bonus = static_cast<int>(row->module_effect_value);
  }
  return bonus;
}

int GuildPower(Request& request, int guild_id) {
  std::int64_t power = 0;
  for (const Ref<guild_member_info>& member : Members(request, guild_id)) {
    const Player who = request.Character(member->character_id);
    if (who.Exists()) power += who.Info().battle_power;
  }
  // Each power is its client's word, and a few at the top would add up past what the standing holds.
  return static_cast<int>(std::min<std::int64_t>(power, INT_MAX));
}

}  // namespace tavu::server
