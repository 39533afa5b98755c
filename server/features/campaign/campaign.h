#pragma once

#include "server/core/features.h"

namespace tavu::server {

/// A stage's monsters come in four groups a minute, and its `interval` is the minutes between two drops.
inline constexpr int kGroupsPerMinute = 4;

/// A boss behind the furthest stage reached has fallen, and so has the life's last once it is reached: their stages
/// are cleared, and their rewards are the sweep's.
bool BossHasFallen(const Request& request, Player player, int progress);

/// What one group of a campaign stage's monsters pays the player, as the stage card shows it: the gold raised by the
/// gold rates of the pets in slots and then by the gold research, the experience by the experience research alone.
struct GroupPay {
  int exp = 0;
  int gold = 0;
};
GroupPay StageGroupPay(const Request& request, Player player, const stage_config& stage);

/// Gives a piece of equipment by that `equip_loot_config` row. One of a quality that the player sells, or that finds
/// the bag full, is paid out as gold instead, and the result is false.
bool DropEquipment(Request& request, Player player, int loot_id, IncomeSource source);

/// A boss's experience, gold, loot and equipment.
void GiveBossRewards(Request& request, Player player, const boss_config& boss, IncomeSource source);

/// Sweeps a cleared vault, taking one of the day's vault runs for each sweep.
void SweepVault(Request& request, const stage_config& stage, int times);

}  // namespace tavu::server
