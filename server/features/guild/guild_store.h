#pragma once

#include "server/core/request.h"
#include "server/features/common/guilds.h"

namespace tavu::server {

// Where the guilds are kept, for the guild's operations.

enum GuildPlace { kMember = 1, kElite = 3, kCoLeader = 5, kLeader = 10 };
enum GuildList { kRecommendList = 1, kTopList = 2, kSearchList = 3 };

RecordList<guild_member_info> Members(Request& request, int guild_id);
/// Those waiting to join the guild.
RecordList<guild_received_application_info> Applications(Request& request, int guild_id);

/// The requester's guild, or a refusal.
guild_info& RequireMyGuild(Request& request);
/// The requester's row among the guild's members.
guild_member_info& MyMember(Request& request, const guild_info& guild);
/// The requester's guild and its members.
void SendMyGuild(Request& request);
/// Names the guild's leader as they are called now: a rename card changes the name.
void NameLeader(Request& request, guild_info& guild);

/// The guild's counters of the game day, started afresh once the day has turned. Its id is the guild's.
guild_daily_info& GuildToday(Request& request, int guild_id);
/// Adds to the guild's activity, which raises it through every level whose activity it reaches.
void GainActivity(Request& request, guild_info& guild, int activity);
/// What the guild's technologies add to a service (`guild_tech_config::module_effect`); 0 if none does.
int GuildTechBonus(Request& request, int guild_id, int effect);
/// The awards of the guild's day that a member claims, each kind with ids of its own.
enum class GuildDayAward { kPrayChest = 1, kRaidTier = 2, kBattleWins = 3 };
/// Notes the player's claim of award `id` of its kind, an award of the guild's day, once for the server's game day;
/// refuses one that was claimed on it already, or on a later day that a server's clock moved back has yet to pass. The
/// player's own day would let a moved clock claim the day's award again.
void ClaimOnGuildDay(Request& request, Player player, GuildDayAward kind, int id, std::string_view refusal);
/// Whether the player has claimed the award kept in `record` on the server's game day: a claim outlasts a day of the
/// player's that a moved clock began, so that the panel shows it claimed.
bool ClaimedOnGuildDay(Request& request, Player player, GuildDayAward kind, int id, const task_info& record);
/// Claims a task of the guild's day, once done as the player's counts have it, once on the server's game day.
void ClaimTaskOnGuildDay(Request& request, Player player, const task_config& task, GuildDayAward kind,
                         std::string_view refusal);
/// Forgets the player's claims of tasks of that type made before the server's game day, so that they are offered
/// again then and not before, whatever day of the player's a moved clock began.
void ForgetEarlierGuildDaysTasks(Request& request, Player player, int task_type, GuildDayAward kind);
/// A deleted character's claims of the guild's day awards go with it.
void ForgetGuildDayClaims(Request& request, Player gone);
/// Keeps a membership that ends for the guild battle's rewards, which pay whoever was in the guild when the scores
/// were counted.
void NoteGuildDeparture(Request& request, const guild_member_info& member);

}  // namespace tavu::server
