#pragma once

#include <string>

namespace tavu {

struct guild_battle_guild_info;
struct guild_battle_member_info;

/// The guild battle's records by temple, as the client and the practice server read them.
namespace GuildBattleRules {

inline constexpr int kTemples = 12;
/// The `world_global_info` row whose value is the battle's stage, one of `Stage`.
inline constexpr int kStageRecord = 4001;
enum Stage { kOff = 0, kRunning = 1, kResult = 2, kAward = 3, kReady = 4 };
/// The boards that `GuildBattleGetLB` asks for: the requester's guild's fighters, the server's, the temples' guilds.
enum Board { kGuildMembers = 1, kAllMembers = 2, kTempleGuilds = 3 };
/// The fights that one tap of the ten-fights button runs.
inline constexpr int kTenFights = 10;

/// A guild's points on a temple (1 to 12); null for any other temple.
int* TemplePoints(guild_battle_guild_info& guild, int temple);
const int* TemplePoints(const guild_battle_guild_info& guild, int temple);
/// A member's opponents on a temple, as an id-and-number list of (character, status); null for any other temple.
std::string* TempleTargets(guild_battle_member_info& member, int temple);
const std::string* TempleTargets(const guild_battle_member_info& member, int temple);

}  // namespace GuildBattleRules
}  // namespace tavu
