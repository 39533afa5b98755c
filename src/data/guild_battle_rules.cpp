/*
 * Lets callers address the numbered temple members of the guild battle records by temple number.
 * Two tables of member pointers do the mapping, and the accessors check the number before they
 * index. The result points into the caller's record: writing through it changes that record, and
 * it is valid only as long as the record is.
 */
#include "data/guild_battle_rules.h"

#include <array>

#include "data/records/records.h"

namespace tavu::GuildBattleRules {
namespace {

// The order matters: temple 3 reads entry 2, which is astro_point_3. An entry left out would be a
// null member pointer, so a larger kTemples needs new entries in both tables.
constexpr std::array<int guild_battle_guild_info::*, kTemples> kPoints{
    &guild_battle_guild_info::astro_point_1,  &guild_battle_guild_info::astro_point_2,
    &guild_battle_guild_info::astro_point_3,  &guild_battle_guild_info::astro_point_4,
    &guild_battle_guild_info::astro_point_5,  &guild_battle_guild_info::astro_point_6,
    &guild_battle_guild_info::astro_point_7,  &guild_battle_guild_info::astro_point_8,
    &guild_battle_guild_info::astro_point_9,  &guild_battle_guild_info::astro_point_10,
    &guild_battle_guild_info::astro_point_11, &guild_battle_guild_info::astro_point_12};
constexpr std::array<std::string guild_battle_member_info::*, kTemples> kTargets{
    &guild_battle_member_info::astro_targets_1,  &guild_battle_member_info::astro_targets_2,
    &guild_battle_member_info::astro_targets_3,  &guild_battle_member_info::astro_targets_4,
    &guild_battle_member_info::astro_targets_5,  &guild_battle_member_info::astro_targets_6,
    &guild_battle_member_info::astro_targets_7,  &guild_battle_member_info::astro_targets_8,
    &guild_battle_member_info::astro_targets_9,  &guild_battle_member_info::astro_targets_10,
    &guild_battle_member_info::astro_targets_11, &guild_battle_member_info::astro_targets_12};

// Temples count from 1, so 0 and 13 are both refused.
bool IsTemple(int temple) { return temple >= 1 && temple <= kTemples; }

}  // namespace

int* TemplePoints(guild_battle_guild_info& guild, int temple) {
  return IsTemple(temple) ? &(guild.*kPoints[temple - 1]) : nullptr;
}
const int* TemplePoints(const guild_battle_guild_info& guild, int temple) {
  return IsTemple(temple) ? &(guild.*kPoints[temple - 1]) : nullptr;
}
std::string* TempleTargets(guild_battle_member_info& member, int temple) {
  return IsTemple(temple) ? &(member.*kTargets[temple - 1]) : nullptr;
}
const std::string* TempleTargets(const guild_battle_member_info& member, int temple) {
  return IsTemple(temple) ? &(member.*kTargets[temple - 1]) : nullptr;
}

}  // namespace tavu::GuildBattleRules
