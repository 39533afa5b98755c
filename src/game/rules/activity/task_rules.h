#pragma once

#include <vector>

#include "engine/core/ref.h"

namespace tavu {

class Quest;

namespace UIFeatureActivity {

/// The player's quests of an `ENUM_TASK_TYPE`, in the quest manager's order.
std::vector<Ref<Quest>> GetTaskByTaskType(int taskType);
/// Whether that newbie-help task has been rewarded.
bool CheckNewBieHelpTaskPreTaskCompleteStatus(int questId);

}  // namespace UIFeatureActivity
}  // namespace tavu
