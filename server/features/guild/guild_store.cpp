/*
 * Finds the guild records in the store and keeps the rules that the guild's operations share. The
 * guilds sit in one shared list, while members, applications, technologies and the day's counters
 * sit in lists keyed by guild id, and award claims in lists keyed by player id. An operation
 * usually gets its guild from RequireMyGuild, changes the record in place through the reference,
 * and ends with SendMyGuild. The daily counters and the claims both turn on the game day of the
 * server's clock, not the player's.
 */
#include "server/features/guild/guild_store.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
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

// A guild id of 0 or less means no guild and is refused before the lookup. An id whose guild can't
// be found gets a refusal of its own.
guild_info& RequireMyGuild(Request& request) {
  const int id = request.Me().Info().guild_id;
  Require(id > 0, "You aren't in a guild.");
  return *Require(Guilds(request).Find(&guild_info::id, id), "Your guild is no more.");
}

guild_member_info& MyMember(Request& request, const guild_info& guild) {
  return *Require(Members(request, guild.id).Find(&guild_member_info::character_id, request.Me().Id()),
                  "You aren't in that guild.");
}

// If the leader's character no longer exists, the name stored last stays.
void NameLeader(Request& request, guild_info& guild) {
  const Player leader = request.Character(guild.leader);
  if (leader.Exists()) guild.leader_name = leader.Info().name;
}

void SendMyGuild(Request& request) {
  guild_info& guild = RequireMyGuild(request);
  NameLeader(request, guild);
  request.reply.Send(Guilds(request).Find(&guild_info::id, guild.id));
  request.reply.SendAll(Members(request, guild.id));
  // Called for its effect: it makes the day's row if there is none and resets a stale one, so that
  // First() below finds current counters.
  GuildToday(request, guild.id);
  request.reply.Send(request.store.Shared<guild_daily_info>(guild.id).First());
}

// A new row and a row whose time can't be parsed take the same path as a day that has turned: the
// counters go to zero and the time is stamped.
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

/// The last claim of an award of the guild's day, and the server's game day it was made on.
struct guild_day_claim : Record {
  TAVU_REFLECTED(guild_day_claim);
  int award = 0;
  std::string day;
  int kind = 0;
};
TAVU_REFLECT(guild_day_claim, Record, award, day, kind);

/// The player's claims, one for each award. Those saved before their kinds were kept go: their records' own times
/// tell their day.
RecordList<guild_day_claim> Claims(Request& request, Player player) {
  RecordList<guild_day_claim> claims = request.store.Shared<guild_day_claim>(player.Id());
  claims.RemoveIf([](const guild_day_claim& claim) { return claim.kind == 0; });
  return claims;
}

// Kind and id must both match, since two kinds may use the same id.
Ref<guild_day_claim> Claim(const RecordList<guild_day_claim>& claims, GuildDayAward kind, int id) {
  return claims.Find(
      [&](const guild_day_claim& claim) { return claim.kind == static_cast<int>(kind) && claim.award == id; });
}

}  // namespace

// This may write as well as read: an older record that still yields a day is turned into a claim,
// so the next call is answered from the claims list.
bool ClaimedOnGuildDay(Request& request, Player player, GuildDayAward kind, int id, const task_info& record) {
  const DateTime today = GameDay(request.ServerNow());
  RecordList<guild_day_claim> claims = Claims(request, player);
  if (const Ref<guild_day_claim> claim = Claim(claims, kind, id)) return ClaimHolds(claim->day, today);
  // A record saved before the claims were kept here: its own time, the asker's, tells its day.
  const std::optional<DateTime> made = DayOfClaimSavedBefore(request, player.Id(), record.commit_time);
  if (!made) return false;
  claims.Add(MakeRef<guild_day_claim>());
  claims.Last()->kind = static_cast<int>(kind);
  claims.Last()->award = id;
  claims.Last()->day = made->ToString();
  return true;
}

void ClaimOnGuildDay(Request& request, Player player, GuildDayAward kind, int id, std::string_view refusal) {
  RecordList<guild_day_claim> claims = Claims(request, player);
  const DateTime today = GameDay(request.ServerNow());
  // The refusal comes before any change. A claim from an earlier day is reused with its day
  // overwritten, which keeps one row for each kind and id.
  Ref<guild_day_claim> claim = Claim(claims, kind, id);
  Require(!claim || !ClaimHolds(claim->day, today), refusal);
  if (!claim) {
    claims.Add(MakeRef<guild_day_claim>());
    claim = claims.Last();
    claim->kind = static_cast<int>(kind);
    claim->award = id;
  }
  claim->day = today.ToString();
}

void ClaimTaskOnGuildDay(Request& request, Player player, const task_config& task, GuildDayAward kind,
                         std::string_view refusal) {
  Require(player.Amount(task.condition_type) >= task.condition_num && player.Meets(task.condition),
          "It isn't done yet.");
  ClaimOnGuildDay(request, player, kind, task.id, refusal);
}

void ForgetGuildDayClaims(Request& request, Player gone) { request.store.DropShared<guild_day_claim>(gone.Id()); }

void ForgetEarlierGuildDaysTasks(Request& request, Player player, int task_type, GuildDayAward kind) {
  // Records of other types, and those whose task is no longer in the table, are kept.
  player.Rows<task_info>().RemoveIf([&](const task_info& record) {
    const Ref<task_config> task = request.tables.dict_task_config.Get(record.task_id);
    return task && task->type == task_type && !ClaimedOnGuildDay(request, player, kind, task->id, record);
  });
}

// Activity is a running total that levels don't use up. If the next two levels needed 100 and 250,
// a guild at 90 gaining 200 would reach 290 and rise twice in one call. The loop ends at the first
// level not reached or without a row, and each rise takes that level's member limits.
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
    // A technology's effect and value come from the table row of its current level, and a
    // fractional value is cut to a whole number.
    const Ref<guild_tech_config> row = request.tables.dict_guild_tech_config.Find([&](const guild_tech_config& config) {
      return config.skill_id == tech->skill_id && config.skill_level == tech->skill_level;
    });
    if (row && row->module_effect == effect) bonus = static_cast<int>(row->module_effect_value);
  }
  return bonus;
}

int GuildPower(Request& request, int guild_id) {
  // Summed in 64 bits, so that the cap is applied before narrowing to int. Members whose character
  // is gone count for nothing.
  std::int64_t power = 0;
  for (const Ref<guild_member_info>& member : Members(request, guild_id)) {
    const Player who = request.Character(member->character_id);
    if (who.Exists()) power += who.Info().battle_power;
  }
  // Each power is its client's word, and a few at the top would add up past what the standing holds.
  return static_cast<int>(std::min<std::int64_t>(power, INT_MAX));
}

}  // namespace tavu::server
