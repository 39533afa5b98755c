#pragma once

#include "game/character/character.h"
#include "game/character/stats/stat_snapshots.h"
#include "shell/notify_mgr.h"

namespace tavu {

/// Tells of a whole update of the local player's equipment or pets at once, if it changed anything.
inline void AnnounceStatsChange(Character& chara, const CharacterStatsChangeArg& change,
                                std::string_view event = "game_player_stats_change") {
  if (!change.HasChanged()) return;
  if (change.PowerAfter != change.PowerBefore) chara.TriggerPowerChangeEvent();
  NotifyMgr::Broadcast(event, change);
}

}  // namespace tavu
