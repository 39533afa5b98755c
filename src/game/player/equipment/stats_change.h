#pragma once

#include "game/character/character.h"
#include "game/character/stats/stat_snapshots.h"
#include "shell/notify_mgr.h"

namespace tavu {

/// Tells of a whole update of the local player's equipment at once, if it changed anything.
inline void AnnounceStatsChange(Character& chara, const CharacterStatsChangeArg& change) {
  if (!change.HasChanged()) return;
  if (change.PowerAfter != change.PowerBefore) chara.TriggerPowerChangeEvent();
  NotifyMgr::Broadcast("game_player_stats_change", change);
}

}  // namespace tavu
