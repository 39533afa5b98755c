#pragma once

#include "server/core/features.h"

namespace tavu::server {

/// A stage's monsters come in four groups a minute, and its `interval` is the minutes between two drops.
inline constexpr int kGroupsPerMinute = 4;

/// Gives a piece of equipment by that `equip_loot_config` row. One of a quality that the player sells, or that finds
/// the bag full, is paid out as gold instead, and the result is false.
bool DropEquipment(Request& request, Player player, int loot_id, IncomeSource source);

/// A boss's experience, gold, loot and equipment.
void GiveBossRewards(Request& request, Player player, const boss_config& boss, IncomeSource source);

/// Sweeps a cleared vault, taking one of the day's vault runs for each sweep.
void SweepVault(Request& request, const stage_config& stage, int times);

}  // namespace tavu::server
