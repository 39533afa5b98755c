#pragma once

#include "data/records/containers.h"
#include "data/records/records.h"
#include "server/core/player.h"

namespace tavu::server {

/// The progress of every running lottery grows with the diamonds spent on the activities' draws and offers.
void AddDiamondsSpent(Request& request, Player me, int num);

/// Whether an activity of that mode, showing the tasks of that type, is running for the character.
bool IsTaskActivityRunning(Request& request, Player me, int type_enum, int task_filter);

/// The lucky cat's draws on the character's server, the latest last; everybody there sees them.
RecordList<luckcat_log_info> LuckyCatLog(Request& request, Player me);

}  // namespace tavu::server
