#include "server/core/features.h"
#include "server/features/campaign/campaign.h"

namespace tavu::server {
namespace {

int FloorOf(Request& request, int stage_id) {
  const Ref<stage_config> stage = request.tables.dict_stage_config.Get(stage_id);
  return stage ? stage->progress : 0;
}

/// A floor is climbed in order; a won one pays its boss's rewards, and the highest one won is kept.
void EndSkyTowerBattle(Request& request, const stage_config& stage, const BattleReport& report) {
  const Player me = request.Me();
  int& highest = me.One<character_statistic_info>().skytower_last_stage;
  Require(stage.progress <= FloorOf(request, highest) + 1, "You haven't reached that floor.");
  if (!report.won) return;
  GiveBossRewards(request, me, *Require(request.tables.dict_boss_config.Get(stage.bossid), "That floor has no boss."),
                  "skytower");
  if (stage.progress > FloorOf(request, highest)) highest = stage.id;
  ++me.One<character_daily_info>().task_skytower_fight_count;
}

}  // namespace

void RegisterSkyTower(Features& features) { features.battles[StageKind::SkyTower].end = EndSkyTowerBattle; }

}  // namespace tavu::server
