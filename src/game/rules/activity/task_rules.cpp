/*
 * Selects the player's tasks by type from the quest manager and joins them with the task table
 * where order, chapter or panel matter. GetLeftTask has the longest path: it picks shortcuts by
 * one of two rules, sorts them by the table's `order` and appends one sign-in gift. Results are
 * worked out anew on each call, so they follow the quest manager's present state.
 */
#include "game/rules/activity/task_rules.h"

#include <algorithm>

#include "data/conditions/data_get_helper.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/wire/task_type.h"
#include "game/player/player_manager.h"
#include "game/player/quests/quest.h"
#include "game/player/quests/quest_manager.h"
#include "game/rules/activity/activity_rules.h"
#include "shell/time_manager.h"

namespace tavu::UIFeatureActivity {
namespace {

/// The `ENUM_UI_PANEL` of a task that belongs to an activity.
constexpr int ENUM_UI_PANEL_UI_ACTIVITY = 25;

bool IsActivityRunning(int activityId) {
  return GetActivityConfigByActivityId(activityId) && CheckActivityIsActive(activityId);
}

/// A shortcut that belongs to an activity shows while the activity runs, once its pre-quest allows.
bool IsActivityEntryShown(const Quest& task) {
  if (task.PreQuestId != 0) {
    if (const Ref<task_config> pre = GetTaskConfigByTaskId(task.PreQuestId)) {
      // An ordinary pre-quest must have been rewarded. One that belongs to an activity gives way
      // when that activity stops running: if it links to activity 7, this entry stays hidden while
      // 7 runs. A pre-quest without a table row holds nothing back.
      if (pre->ui_layer != ENUM_UI_PANEL_UI_ACTIVITY && !CheckLeftTaskPreTaskFinishedStatus(task.PreQuestId))
        return false;
      if (pre->ui_layer == ENUM_UI_PANEL_UI_ACTIVITY && IsActivityRunning(pre->ui_layer_arg)) return false;
    }
  }
  return IsActivityRunning(task.RelatedUIValue);
}

bool IsShortcutShown(const Quest& task) {
  // The limit itself is already too late: a task limited to 12:00:00 is hidden at 12:00:00.
  if (task.HasTimeLimit && !(DateTime::Parse(task.limitTime) > TimeManager::Now())) return false;
  return !task.Rewarded() && (task.PreQuestId == 0 || CheckLeftTaskPreTaskFinishedStatus(task.PreQuestId));
}

}  // namespace

std::vector<Ref<Quest>> GetTaskByTaskType(int taskType) {
  // Before a character is chosen there are no tasks.
  if (!PlayerManager::Instance()) return {};
  const Ref<QuestCollection> quests = QuestManager::Instance().GetQuestsByTaskType(taskType);
  return quests ? quests->Quests() : std::vector<Ref<Quest>>();
}

std::vector<Ref<Quest>> GetLeftTask() {
  std::vector<Ref<Quest>> shown;
  for (const Ref<Quest>& task : GetTaskByTaskType(ENUM_TASK_TYPE_SHORTCUT_TASK)) {
    // A task whose condition fails takes the activity rule too, so it shows only if its
    // `RelatedUIValue` is a running activity.
    const bool isActivityEntry =
        !DataGetHelper::CheckConditionString(task->Condition) || task->RelatedUI == ENUM_UI_PANEL_UI_ACTIVITY;
    if (isActivityEntry ? IsActivityEntryShown(*task) : IsShortcutShown(*task)) shown.push_back(task);
  }
  // Equal orders are never exchanged, so std::sort would not give the same list.
  for (std::size_t i = 0; i < shown.size(); ++i) {
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      const Ref<task_config> first = GetTaskConfigByTaskId(shown[i]->Id);
      const Ref<task_config> second = GetTaskConfigByTaskId(shown[j]->Id);
      // A task without a table row is never exchanged. Orders 3, 1, 2 become 1, 3, 2 after the
      // first pass and 1, 2, 3 after the second.
      if (first && second && second->order < first->order) std::swap(shown[i], shown[j]);
    }
  }
  Ref<Quest> lastReached;
  int rewarded = 0;
  const std::vector<Ref<Quest>> gifts = GetTaskByTaskType(ENUM_TASK_TYPE_SIGNIN_ONCE);
  // The last completed gift in list order is kept. With 7 gifts, the first 3 completed and 2
  // rewarded, the third is appended, after the sort so that it stays last; once all 7 are
  // rewarded, none is.
  for (const Ref<Quest>& gift : gifts) {
    if (gift->Completed()) lastReached = gift;
    if (gift->Rewarded()) ++rewarded;
  }
  if (rewarded < std::ssize(gifts) && lastReached) shown.push_back(lastReached);
  return shown;
}

Ref<Quest> GetLeftTaskByTaskId(int TaskId) {
  for (const Ref<Quest>& task : GetTaskByTaskType(ENUM_TASK_TYPE_SHORTCUT_TASK)) {
    if (task->Id == TaskId) return task;
  }
  return nullptr;
}

// Looks only among shortcut tasks, so an id of another type counts as not finished.
bool CheckLeftTaskPreTaskFinishedStatus(int taskId) {
  const Ref<Quest> task = GetLeftTaskByTaskId(taskId);
  return task && task->Rewarded();
}

Ref<task_config> GetTaskConfigByTaskId(int id) {
  return PrototypeStorage::Instance().dict_task_config.Find(&task_config::id, id);
}

bool CheckNewBieHelpTaskPreTaskCompleteStatus(int questId) {
  return std::ranges::any_of(GetTaskByTaskType(ENUM_TASK_TYPE_NEWBIE_HELP_TASK),
                             [&](const Ref<Quest>& quest) { return quest->Id == questId && quest->Rewarded(); });
}

int GetLeftCatModeTaskTimes() {
  return static_cast<int>(std::ranges::count_if(GetTaskByTaskType(ENUM_TASK_TYPE_LUCKCAT_TASK),
                                                [](const Ref<Quest>& task) { return !task->Rewarded(); }));
}

Ref<Quest> GetCurrentCatModeTaskCost() {
  const Ref<QuestCollection> draws = QuestManager::Instance().GetQuestsByTaskType(ENUM_TASK_TYPE_LUCKCAT_TASK);
  for (const Ref<Quest>& task : draws->Quests()) {
    if (task->Rewarded()) continue;
    // The predecessor is sought in the same collection. In a chain of 1, 2 and 3 with only 1
    // rewarded, 2 is returned; a predecessor that isn't found keeps its task back.
    const Ref<Quest> previous = draws->GetQuest(task->PreQuestId);
    if (task->PreQuestId == 0 || (previous && previous->Rewarded())) return task;
  }
  return nullptr;
}

Ref<Quest> GetConstellationTaskByConstellationId(int id) {
  constexpr int kFirstTask = 19000;
  // The task id is an offset from the first: constellation 3 has task 19003.
  return QuestManager::Instance().GetQuestsByTaskType(ENUM_TASK_TYPE_CONSTELLATION_TASK)->GetQuest(kFirstTask + id);
}

std::vector<Ref<Quest>> GetMazeProTask() {
  const PrototypeStorage& tables = PrototypeStorage::Instance();
  const Ref<character_maze_info> maze = DataStorage::Instance().my_character_maze_info;
  const Ref<maze_map_config> map = maze ? tables.dict_maze_map_config.Get(maze->current_maze) : nullptr;
  if (!map) return {};
  std::vector<Ref<Quest>> tasks = GetTaskByTaskType(ENUM_TASK_TYPE_MAZE_ROOM_TASK);
  // Works on the copy from GetTaskByTaskType, so the quest manager's list stays whole. A task
  // without a table row has no chapter to compare and is dropped.
  std::erase_if(tasks, [&](const Ref<Quest>& task) {
    const Ref<task_config> row = tables.dict_task_config.Get(task->Id);
    return !row || row->chapter != map->chapter;
  });
  return tasks;
}

}  // namespace tavu::UIFeatureActivity
