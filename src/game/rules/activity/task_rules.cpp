#include "game/rules/activity/task_rules.h"

#include <algorithm>

#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "game/player/quests/quest.h"
#include "game/player/quests/quest_manager.h"
#include "game/player/quests/task_types.h"

namespace tavu::UIFeatureActivity {

std::vector<Ref<Quest>> GetTaskByTaskType(int taskType) {
  const Ref<QuestCollection> quests = QuestManager::Instance().GetQuestsByTaskType(taskType);
  return quests ? quests->Quests() : std::vector<Ref<Quest>>();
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
    const Ref<Quest> previous = draws->GetQuest(task->PreQuestId);
    if (task->PreQuestId == 0 || (previous && previous->Rewarded())) return task;
  }
  return nullptr;
}

Ref<Quest> GetConstellationTaskByConstellationId(int id) {
  constexpr int kFirstTask = 19000;
  return QuestManager::Instance().GetQuestsByTaskType(ENUM_TASK_TYPE_CONSTELLATION_TASK)->GetQuest(kFirstTask + id);
}

std::vector<Ref<Quest>> GetMazeProTask() {
  const PrototypeStorage& tables = PrototypeStorage::Instance();
  const Ref<character_maze_info> maze = DataStorage::Instance().my_character_maze_info;
  const Ref<maze_map_config> map = maze ? tables.dict_maze_map_config.Get(maze->current_maze) : nullptr;
  if (!map) return {};
  std::vector<Ref<Quest>> tasks = GetTaskByTaskType(ENUM_TASK_TYPE_MAZE_ROOM_TASK);
  std::erase_if(tasks, [&](const Ref<Quest>& task) {
    const Ref<task_config> row = tables.dict_task_config.Get(task->Id);
    return !row || row->chapter != map->chapter;
  });
  return tasks;
}

}  // namespace tavu::UIFeatureActivity
