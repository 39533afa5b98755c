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

/// The lucky cat's draws that are left.
int GetLeftCatModeTaskTimes();
/// The task of the next draw, whose `CompleteValue` is its price; empty after the last.
Ref<Quest> GetCurrentCatModeTaskCost();
Ref<Quest> GetConstellationTaskByConstellationId(int id);
/// The room tasks of the chapter of the player's maze.
std::vector<Ref<Quest>> GetMazeProTask();

}  // namespace UIFeatureActivity
}  // namespace tavu
