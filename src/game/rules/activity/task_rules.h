#pragma once

#include <vector>

#include "engine/core/ref.h"

namespace tavu {

class Quest;
struct task_config;

namespace UIFeatureActivity {

/// The player's quests of an `ENUM_TASK_TYPE`, in the quest manager's order.
std::vector<Ref<Quest>> GetTaskByTaskType(int taskType);
/// The left-side shortcuts: those linked to a running activity, and the plain ones not yet rewarded and not waiting
/// for another, by their `order`; then the seven-day gift last reached, while some are unclaimed.
std::vector<Ref<Quest>> GetLeftTask();
Ref<Quest> GetLeftTaskByTaskId(int TaskId);
/// Whether that shortcut task has been rewarded.
bool CheckLeftTaskPreTaskFinishedStatus(int taskId);
Ref<task_config> GetTaskConfigByTaskId(int id);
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
