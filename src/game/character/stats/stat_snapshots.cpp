/*
 * Captures a character's power and headline stats on both sides of a change. Each method reads
 * live values, so the before call has to come ahead of the change and the after call behind it.
 */
#include "game/character/stats/stat_snapshots.h"

#include "game/character/character.h"
#include "game/character/stats/character_stats.h"
#include "game/character/stats/stat_type_database.h"

namespace tavu {
namespace {

StatSnapshot TakeSnapshot(const CharacterStats& stats) {
  StatSnapshot snapshot;
  for (const ActorStatType type : EnumValues<ActorStatType>()) {
    const Ref<ActorAttribute>& stat = stats.GetStat(type);
    // A stat that is absent or has no asset gets no entry, so two snapshots can differ in size.
    if (stat && stat->Asset && stat->Asset->StatDisplayLevel == 1) snapshot[type] = stat->PropertyValue();
  }
  return snapshot;
}

}  // namespace

void StatsComparison::MakeBeforeData(Character& chara) {
  Chara = RefTo(&chara);
  PowerBefore = chara.Power();
  BeforeStats = TakeSnapshot(chara.Stats());
}

void StatsComparison::MakeAfterData(Character& chara) {
  Chara = RefTo(&chara);
  PowerAfter = chara.Power();
  AfterStats = TakeSnapshot(chara.Stats());
}

// This hides a base method that isn't virtual: a call through a StatsComparison reference would
// skip the level.
void LevelUpEventArgs::MakeBeforeData(Character& chara) {
  LevelBefore = chara.Stats().CharacterLevel();
  StatsComparison::MakeBeforeData(chara);
}

void LevelUpEventArgs::MakeAfterData(Character& chara) {
  LevelAfter = chara.Stats().CharacterLevel();
  StatsComparison::MakeAfterData(chara);
}

}  // namespace tavu
