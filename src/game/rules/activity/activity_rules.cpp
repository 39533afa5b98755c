/*
 * Decides which activities are open or on show, from the activity table, the game clock and the
 * player's tasks. GetActivities and Get7DayActivity filter by IsVisibleIn, which checks catalogue,
 * window and task state in that order; the other two single lookups pick from the sorted list of
 * GetActivities. CheckActivityIsActive ignores catalogue and tasks, and asks the activity manager
 * before the table.
 */
#include "game/rules/activity/activity_rules.h"

#include <algorithm>

#include "data/conditions/parse_support.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/wire/activity_window.h"
#include "game/player/activities.h"
#include "game/player/quests/quest.h"
#include "game/rules/activity/task_rules.h"
#include "game/rules/common/time_text.h"
#include "shell/time_manager.h"

namespace tavu::UIFeatureActivity {
namespace {

constexpr int kDiscountCatalog = 5;

using enum ActivityWindow::Kind;

const PrototypeStorage& Tables() { return PrototypeStorage::Instance(); }

/// The red dots ask for the window of every activity quest on each change of the store, and the texts are few.
DateTime ParsedTime(std::string_view text) {
  thread_local ParseCache<DateTime> cache(DateTime::Parse);
  return cache(text);
}

// The start itself is outside the window, the end inside. Callers choose the visible or the real
// start through `fixedStart`, but the end is `visible_end_time` for both. A row counted from the
// character's creation uses neither: a `count_down` of 1440 keeps it open for one day. Any other
// kind is never open.
bool IsInWindow(const activity_config& row, const std::string& fixedStart) {
  const auto holds = [now = TimeManager::Now()](DateTime start, DateTime end) { return start < now && now <= end; };
  if (row.use_count_down == kFromCreation) {
    const DateTime created = ParsedTime(DataStorage::Instance().my_character_info->create_time);
    return holds(created, created.AddMinutes(row.count_down));
  }
  return (row.use_count_down == kFixed || row.use_count_down == kFixedWithCountdown) &&
         holds(ParsedTime(AbsoluteTime(row, fixedStart)), ParsedTime(AbsoluteTime(row, row.visible_end_time)));
}

/// Whether the activity of that activity quest has a task left to reward.
bool HasOpenTask(int questId) {
  const auto quest = Tables().dict_activity_quest_config.Get(questId);
  const auto activity = quest ? Tables().dict_activity_config.Get(quest->activity_id) : nullptr;
  if (!activity) return false;
  // all_of holds for an empty list, so an activity without tasks has none open, just like a
  // missing quest or activity.
  return !std::ranges::all_of(GetTaskByTaskType(activity->task_filter),
                              [](const Ref<Quest>& task) { return task->Rewarded(); });
}

bool IsVisibleIn(int catalog, const activity_config& row) {
  if (row.catalog != catalog || !IsInWindow(row, row.visible_start_time)) return false;
  // This setting wins when both are given. With `hide_with_quest` the row is visible only while
  // that activity has an unrewarded task, with `show_with_quest` only once none is left.
  if (row.hide_with_quest > 0) return HasOpenTask(row.hide_with_quest);
  return row.show_with_quest < 1 || !HasOpenTask(row.show_with_quest);
}

}  // namespace

// A row without a start time keeps its place, which rules out std::sort.
void SortActivityListByActivityStartTime(std::vector<Ref<activity_config>>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    for (std::size_t j = i + 1; j < rows.size(); ++j) {
      // Read again on each pass, as an exchange puts another row at `i`. Starts of 1 May, none and
      // 3 May end as 3 May, none, 1 May.
      const std::string first = AbsoluteTime(*rows[i], rows[i]->starttime);
      const std::string second = AbsoluteTime(*rows[j], rows[j]->starttime);
      if (!first.empty() && !second.empty() && DateTime::Parse(second) > DateTime::Parse(first))
        std::swap(rows[i], rows[j]);
    }
  }
}

std::vector<Ref<activity_config>> Get7DayActivityEachDay(int fatherActivityId, int Day) {
  constexpr int kFirstDayCatalog = 10;
  return Tables().dict_activity_config.FindAll([&](const activity_config& row) {
    return row.catalog == Day + kFirstDayCatalog && row.parent == fatherActivityId;
  });
}

std::vector<Ref<activity_config>> GetActivities(int catalog) {
  std::vector<Ref<activity_config>> rows;
  for (const Ref<activity_config>& row : Tables().dict_activity_config) {
    if (IsVisibleIn(catalog, *row)) rows.push_back(row);
  }
  // The order goes by `starttime`, though visibility went by `visible_start_time`.
  SortActivityListByActivityStartTime(rows);
  return rows;
}

Ref<activity_config> Get7DayActivity() {
  // Takes the first match in table order, not the latest to start.
  return Tables().dict_activity_config.Find(
      [](const activity_config& row) { return IsVisibleIn(kSevenDayCatalog, row); });
}

Ref<activity_config> GetLimitTimeActivity() {
  for (const Ref<activity_config>& row : GetActivities(kGeneralCatalog)) {
    // Only a row that is its own parent counts; sub-activities in the same catalogue are passed
    // over.
    if (row->id == row->parent) return row;
  }
  return nullptr;
}

Ref<activity_config> GetLimitTimeDisCountActivity() {
  const std::vector<Ref<activity_config>> rows = GetActivities(kDiscountCatalog);
  return rows.empty() ? nullptr : rows.front();
}

// The red dots ask for every quest on each change of the store: by key, not by a walk of the table.
Ref<activity_config> GetActivityConfigByActivityId(int ActivityId) {
  return Tables().dict_activity_config.Get(ActivityId);
}

Ref<activity_quest_config> GetActivityQuestConfigByQuestId(int id) {
  return Tables().dict_activity_quest_config.Get(id);
}

bool CheckActivityIsActive(int activityId) {
  // A live activity object decides for itself; the table's window is used only when the manager
  // has none.
  if (const Ref<ActivityBase> activity = ActivityManager::Instance().GetActivityByID(activityId))
    return activity->IsActive();
  const Ref<activity_config> row = GetActivityConfigByActivityId(activityId);
  return row && IsInWindow(*row, row->starttime);
}

std::string AbsoluteTime(const activity_config& row, const std::string& time) {
  return row.use_server_global_time > 0 ? UIFeatureCommon::GetOpenTimeToAbsoluteTime(time) : time;
}

}  // namespace tavu::UIFeatureActivity
