#pragma once

#include "game/character/character.h"
#include "game/character/stats/stat_snapshots.h"
#include "game/events.h"
#include "shell/notify_mgr.h"

namespace tavu {

/// Tells of a whole update of the local player's equipment or pets at once, if it changed anything.
inline void AnnounceStatsChange(Character& chara, const CharacterStatsChangeArg& change,
                                const BusEvent<CharacterStatsChangeArg>& event = Events::GamePlayerStatsChange) {
  if (!change.HasChanged()) return;
  if (change.PowerAfter != change.PowerBefore) chara.TriggerPowerChangeEvent();
  NotifyMgr::Broadcast(event, change);
}

}  // namespace tavu
