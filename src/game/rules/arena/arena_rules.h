#pragma once

#include "data/conditions/shared_rules.h"

namespace tavu {

namespace UIFeatureArena {

/// The task has been turned in.
bool CheckTaskFinished(int TaskId);
/// The stages cleared on that level of the sky tower, which also open the star formation of that number.
int GetTowerProgress(int towerLevel);

}  // namespace UIFeatureArena
}  // namespace tavu
