/*
 * Measures how far the player is with an activity's quests by joining the quest table with the
 * progress records in the store. Both record lookups go through PeriodKey, so a record of an
 * earlier period counts as absent and reads as 0. The quests come from an index by activity, kept
 * per thread and built again when the table changes. The sorted list puts each quest in one of
 * three groups by its completions, target and condition.
 */
#include "game/rules/activity/activity_quests.h"

#include <unordered_map>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/core/math.h"
#include "game/rules/activity/activity_rules.h"

namespace tavu::UIFeatureActivity {
namespace {

/// What the server writes into the `end_time` of the present period's records.
std::string PeriodKey(int activityId) {
  // An unknown activity gives an empty key, which matches only records whose own `end_time` is
  // empty. Texts are compared, so the date must be written exactly as in the record.
  const Ref<activity_config> activity = PrototypeStorage::Instance().dict_activity_config.Get(activityId);
  return activity ? AbsoluteTime(*activity, activity->expiretime) : std::string();
}

// From an `activity_progress` of 1 up, the activity's progress is the measure: 30 is met at 30 or
// more. Otherwise the first pair of the condition is the target and further pairs are ignored
// here.
bool IsTargetMet(const activity_quest_config& quest) {
  if (quest.activity_progress >= 1) return GetActivityActivityProgress(quest.activity_id) >= quest.activity_progress;
  const std::vector<condition>& conditions = DataParserHelper::getConditionsFromString(quest.condition);
  const condition first = conditions.empty() ? condition() : conditions.front();
  return DataGetHelper::GetConditionValue(first.id) >= TruncateToInt(first.value);
}

/// The quests of each activity, in table order. The red dots ask for them on every change of the store.
struct QuestIndex {
  /// Kept, so that a table loaded later can't take the same address; compared row by row, as tests add rows in place.
  RecordMap<activity_quest_config> table;
  std::vector<Ref<Record>> rows;
  std::unordered_map<int, std::vector<Ref<activity_quest_config>>> by_activity;
};

const QuestIndex& CurrentQuestIndex() {
  thread_local QuestIndex index;
  const RecordMap<activity_quest_config>& table = PrototypeStorage::Instance().dict_activity_quest_config;
  const std::vector<Ref<Record>>& rows = table.AllRows().Rows();
  // After rows are added in place both addresses still agree, and only the separate copy in `rows`
  // shows the difference.
  if (&index.table.AllRows().Rows() == &rows && index.rows == rows) return index;
  // The empty map drops the old lists, so a reference from QuestsOfActivity must not be kept
  // across a rebuild.
  index = {table, rows, {}};
  for (const Ref<activity_quest_config>& quest : table) index.by_activity[quest->activity_id].push_back(quest);
  return index;
}

}  // namespace

const std::vector<Ref<activity_quest_config>>& QuestsOfActivity(int id) {
  static const std::vector<Ref<activity_quest_config>> kNone;
  const QuestIndex& index = CurrentQuestIndex();
  const auto quests = index.by_activity.find(id);
  return quests == index.by_activity.end() ? kNone : quests->second;
}

Ref<activity_progress_info> GetActivityActivityProgressInfo(int activityId) {
  const std::string period = PeriodKey(activityId);
  return DataStorage::Instance().my_activity_progress_info_arr.Find([&](const activity_progress_info& record) {
    return record.activity_id == activityId && record.end_time == period;
  });
}

int GetActivityActivityProgress(int activityId) {
  const Ref<activity_progress_info> record = GetActivityActivityProgressInfo(activityId);
  return record ? record->progress : 0;
}

int GetActivityQuestCompleteTime(const activity_quest_config& quest) {
  const std::string period = PeriodKey(quest.activity_id);
  const auto record =
      DataStorage::Instance().my_activity_quest_info_arr.Find([&](const activity_quest_info& candidate) {
        return candidate.activity_id == quest.activity_id && candidate.activity_quest_id == quest.id &&
               candidate.end_time == period;
      });
  return record ? record->complete_count : 0;
}

std::vector<Ref<activity_quest_config>> GetActivityQuestConfigListByActivityId(int id) {
  std::vector<Ref<activity_quest_config>> claimable, open, usedUp;
  // A copy, which no reload in the loop can change.
  for (const Ref<activity_quest_config>& quest : std::vector(QuestsOfActivity(id))) {
    // Without a record the count is 0, so a limit of 0 is used up from the start. With a limit of
    // 3, the third completion moves the quest to the back.
    if (GetActivityQuestCompleteTime(*quest) >= quest->limit) {
      usedUp.push_back(quest);
    } else {
      (IsTargetMet(*quest) && DataGetHelper::CheckConditionString(quest->condition) ? claimable : open)
          .push_back(quest);
    }
  }
  claimable.insert(claimable.end(), open.begin(), open.end());
  claimable.insert(claimable.end(), usedUp.begin(), usedUp.end());
  return claimable;
}

std::vector<Ref<activity_quest_config>> GetActivityQuestConfigNotSortListByActivityId(int id) {
  return QuestsOfActivity(id);
}

int GetEliteStageIndex(int StageId) {
  // Counts rows instead of looking for the stage itself: with ids 101, 102 and 201, stage 150
  // gives 2 and stage 100 gives 0.
  const auto reached = [&](const elite_stage_config& row) { return row.id <= StageId; };
  return static_cast<int>(PrototypeStorage::Instance().dict_elite_stage_config.FindAll(reached).size());
}

}  // namespace tavu::UIFeatureActivity
