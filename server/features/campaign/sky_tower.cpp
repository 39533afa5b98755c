#include <algorithm>

#include "server/core/features.h"
#include "server/features/campaign/campaign.h"

namespace tavu::server {
namespace {

int FloorOf(Request& request, int stage_id) {
  const Ref<stage_config> stage = request.tables.dict_stage_config.Get(stage_id);
  return stage ? stage->progress : 0;
}

/// Each formation of the star array follows a group of floors, from its first on.
void FillFormationProgress(character_statistic_info& statistics, int floor) {
  constexpr int kFloorsPerFormation = 3;
  int* const progress[] = {
      &statistics.skytower_progress_1,  &statistics.skytower_progress_2,  &statistics.skytower_progress_3,
      &statistics.skytower_progress_4,  &statistics.skytower_progress_5,  &statistics.skytower_progress_6,
      &statistics.skytower_progress_7,  &statistics.skytower_progress_8,  &statistics.skytower_progress_9,
      &statistics.skytower_progress_10, &statistics.skytower_progress_11, &statistics.skytower_progress_12,
      &statistics.skytower_progress_13, &statistics.skytower_progress_14, &statistics.skytower_progress_15,
      &statistics.skytower_progress_16, &statistics.skytower_progress_17, &statistics.skytower_progress_18,
      &statistics.skytower_progress_19, &statistics.skytower_progress_20};
  for (int group = 0; group < std::ssize(progress); ++group) {
    *progress[group] = std::max(*progress[group], floor - group * kFloorsPerFormation);
  }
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
  FillFormationProgress(me.One<character_statistic_info>(), stage.progress);
  ++me.One<character_daily_info>().task_skytower_fight_count;
}

}  // namespace

void RegisterSkyTower(Features& features) { features.battles[StageKind::SkyTower].end = EndSkyTowerBattle; }

}  // namespace tavu::server
