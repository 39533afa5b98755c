/*
 * Runs the tower's battles and sweeps. Progress is one counter per floor holding how many layers
 * are cleared, and every check and payout hangs on it: a battle is allowed only on the layer just
 * above the count, a sweep only on layers at or below it. A won battle pays the layer and raises
 * the count by one, which opens the next layer and makes this one sweepable.
 */
#include "server/features/campaign/sky_tower.h"

#include <algorithm>

#include "data/conditions/enum_condition_helper.h"
#include "data/wire/system_unlock.h"
#include "server/features/campaign/campaign.h"
#include "server/features/common/daily_limits.h"
#include "server/features/common/systems.h"

namespace tavu::server {
namespace {

// Floors count from 1, so floor 1 lands on ENUM_CONDITION_SKY_PROGRESS_1 and floor 3 two ids after
// it; the floors' counter ids must stay consecutive.
constexpr int kLayerCounters = ENUM_CONDITION_SKY_PROGRESS_1 - 1;

const sky_tower_config& LayerOf(Request& request, const stage_config& stage) {
  return *Require(request.tables.dict_sky_tower_config.Get(stage.id), "That is no layer of the tower.");
}

int LayersCleared(Player me, int floor) { return me.Amount(kLayerCounters + floor); }

/// A floor opens once the campaign has passed the unlock stage of its first row.
void RequireFloorOpen(Request& request, Player me, int floor) {
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_TOWER);
  const auto first = request.tables.dict_sky_tower_config.Find(&sky_tower_config::tower_level, floor);
  // The comparison is strict: with an unlock stage of 100, progress must be at least 101. A floor
  // without rows is refused the same way.
  Require(first && first->unlock_stage < me.Info().progress, "That floor is still locked.");
}

/// What a layer pays, on a win and on each sweep.
void PayLayer(Request& request, Player me, const stage_config& stage, const sky_tower_config& layer,
              IncomeSource source) {
  GiveBossRewards(request, me, *Require(request.tables.dict_boss_config.Get(stage.bossid), "That layer has no boss."),
                  source);
  me.Give(layer.loot, source);
}

/// Each floor is climbed a layer at a time.
const sky_tower_config& RequireNextLayer(Request& request, Player me, const stage_config& stage) {
  const sky_tower_config& layer = LayerOf(request, stage);
  RequireFloorOpen(request, me, layer.tower_level);
  Require(layer.sub_level == LayersCleared(me, layer.tower_level) + 1, "Clear the layers below this one first.");
  return layer;
}

void StartSkyTowerBattle(Request& request, const stage_config& stage, const std::string& /*battle_arg*/) {
  RequireNextLayer(request, request.Me(), stage);
}

/// A win clears the layer for good.
void EndSkyTowerBattle(Request& request, const stage_config& stage, const BattleReport& report) {
  const Player me = request.Me();
  // Checked again at the end because the count may have moved since the start: once a win is
  // counted, reporting the same layer again is refused before anything is paid.
  const sky_tower_config& layer = RequireNextLayer(request, me, stage);
  if (!report.won) return;
  ++me.One<character_daily_info>().task_skytower_fight_count;
  PayLayer(request, me, stage, layer, "sky_tower_win");
  me.Give(kLayerCounters + layer.tower_level, 1);
  int& highest = me.One<character_statistic_info>().skytower_last_stage;
  // Floors have separate counts, so a later win can be on a stage with a lower id; the maximum
  // keeps the record from dropping.
  highest = std::max(highest, stage.id);
}

}  // namespace

void SweepSkyTowerLayer(Request& request, const stage_config& stage, int times) {
  const Player me = request.Me();
  const sky_tower_config& layer = LayerOf(request, stage);
  RequireFloorOpen(request, me, layer.tower_level);
  Require(layer.sub_level <= LayersCleared(me, layer.tower_level), "Clear the layer before you sweep it.");
  // The free sweeps go first, then the tickets.
  const int free = std::min(times, std::max(FreeUsesLeft(request, me, ENUM_CONDITION_DAILY_SKYTOWER_FARM), 0));
  // With 5 sweeps asked and 2 free ones left, 3 tickets are paid and 2 is added to the daily
  // counter.
  if (times > free) me.Pay(ENUM_CONDITION_SKY_TOWER_FARM_TICKET_COUNT, times - free);
  me.Give(ENUM_CONDITION_DAILY_SKYTOWER_FARM, free);
  for (int sweep = 0; sweep < times; ++sweep) PayLayer(request, me, stage, layer, "farm_award");
}

void RegisterSkyTower(Features& features) {
  features.battles[StageKind::SkyTower] = {.start = StartSkyTowerBattle, .end = EndSkyTowerBattle};
}

}  // namespace tavu::server
