#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace tavu {

struct activity_progress_info;
struct activity_quest_config;

/// An activity's quests and progress. Only the records of its present period count.
namespace UIFeatureActivity {

Ref<activity_progress_info> GetActivityActivityProgressInfo(int activityId);
int GetActivityActivityProgress(int activityId);
int GetActivityQuestCompleteTime(const activity_quest_config& quest);
/// Those that can be claimed, then the other open ones, then those that are used up.
std::vector<Ref<activity_quest_config>> GetActivityQuestConfigListByActivityId(int id);

/// Every quest of the activity, in table order.
std::vector<Ref<activity_quest_config>> GetActivityQuestConfigNotSortListByActivityId(int id);
/// The same without a copy: from an index by activity that is built again whenever the table is.
const std::vector<Ref<activity_quest_config>>& QuestsOfActivity(int id);

/// The number of elite stages up to that one.
int GetEliteStageIndex(int StageId);

}  // namespace UIFeatureActivity
}  // namespace tavu
