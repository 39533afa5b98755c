#pragma once

#include <string>

namespace tavu {

struct guild_battle_guild_info;
struct guild_battle_member_info;

/// The guild battle's records by temple, as the client and the practice server read them.
namespace GuildBattleRules {

inline constexpr int kTemples = 12;

/// A guild's points on a temple (1 to 12); null for any other temple.
int* TemplePoints(guild_battle_guild_info& guild, int temple);
const int* TemplePoints(const guild_battle_guild_info& guild, int temple);
/// A member's opponents on a temple, as an id-and-number list of (character, status); null for any other temple.
std::string* TempleTargets(guild_battle_member_info& member, int temple);
const std::string* TempleTargets(const guild_battle_member_info& member, int temple);

}  // namespace GuildBattleRules
}  // namespace tavu
