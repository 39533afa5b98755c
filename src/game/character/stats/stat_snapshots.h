#pragma once

#include "engine/core/ordered_map.h"
#include "engine/core/ref.h"
#include "game/character/character_types.h"

namespace tavu {

class Character;

/// The values of the stats that summaries report, in the order of their types.
using StatSnapshot = OrderedMap<ActorStatType, float>;

/// A character's power and headline stats on either side of a change.
struct StatsComparison {
  void MakeBeforeData(Character& chara);
  void MakeAfterData(Character& chara);

  Ref<Character> Chara;
  int PowerBefore = 0;
  int PowerAfter = 0;
  StatSnapshot BeforeStats;
  StatSnapshot AfterStats;
};

TAVU_ENUM(StatsChangeSource, None, Equipment, EquipmentSlot, Pet);

/// Broadcast as "game_player_stats_change".
struct CharacterStatsChangeArg : StatsComparison {
  /// Compares the power and the number of stats, not their values.
  bool HasChanged() const { return PowerBefore != PowerAfter || BeforeStats.size() != AfterStats.size(); }

  StatsChangeSource ChangeSource = StatsChangeSource::None;
  int ChangeId = 0;
};

/// Broadcast as "game_player_levelup".
struct LevelUpEventArgs : StatsComparison {
  void MakeBeforeData(Character& chara);
  void MakeAfterData(Character& chara);

  int LevelBefore = 0;
  int LevelAfter = 0;
};

}  // namespace tavu
