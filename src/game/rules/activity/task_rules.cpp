#include "game/rules/activity/task_rules.h"

#include <algorithm>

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

}  // namespace tavu::UIFeatureActivity
