#pragma once

#include <string>

#include "data/conditions/shared_rules.h"

namespace tavu {

namespace UIFeatureArena {

/// The task has been turned in.
bool CheckTaskFinished(int TaskId);
/// The stages cleared on that level of the sky tower, which also open the star formation of that number.
int GetTowerProgress(int towerLevel);

/// The ladder level's badge and name; empty without its row.
std::string GetArenaLevelGroupIcon(int level);
std::string GetArenaLevelGroup(int level);
/// The ladder score that the next level asks for; from level 5 up, that of level 5, the top. 0 when no row says.
int GetArenaUpCurrentLevelNeedScore(int level);

}  // namespace UIFeatureArena
}  // namespace tavu
