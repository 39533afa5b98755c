// Notices, timed activities and their quests.
#include <algorithm>

#include "data/wire/task_type.h"
#include "engine/core/math.h"
#include "game/player/quests/quest.h"
#include "game/rules/activity/activity_quests.h"
#include "game/rules/activity/activity_rules.h"
#include "game/rules/activity/task_rules.h"
#include "game/tips/tip_conditions.h"
#include "shell/time_manager.h"

namespace tavu::tips {
namespace {

using namespace UIFeatureActivity;

// Decides whether the dots for notices, timed activities and activity quests should be lit.
// ActivityConditions at the end ties each tip type to its gates and to one predicate, which reads
// the ids it needs from the tip's arguments. Opening times are judged by HasStarted and HasExpired
// against the current time. Quests named by an activity and a quest id pass through ActiveQuest
// before their claims, progress or condition are looked at. Nothing is remembered here between two
// calls.
constexpr int kLuckyCatActivity = 1024;

// Tables write "no value" as an empty text or as "0". Times, conditions and costs all use this
// test, and the time helpers make it before they parse.
bool IsUnset(std::string_view text) { return text.empty() || text == "0"; }
bool HasStarted(std::string_view start) {
  return IsUnset(start) || TimeManager::Now() >= TimeManager::ParseTime(start);
}
// The end itself is already outside: at exactly that moment this is true, while HasStarted is true
// from the start moment on.
bool HasExpired(std::string_view end) { return !IsUnset(end) && TimeManager::ParseTime(end) <= TimeManager::Now(); }

bool IsNoticeUp(const Tip& tip) {
  const Ref<notice_config> notice = Tables().dict_notice_config.Get(tip.arg1);
  return notice && HasStarted(notice->starttime) && !HasExpired(notice->expiretime);
}

/// Unlike a notice, an activity without a start never expires.
bool IsOpen(const activity_config& activity) {
  const std::string start = AbsoluteTime(activity, activity.starttime);
  // Has to come before HasStarted, which also accepts an unset start and would go on to test the
  // end.
  if (IsUnset(start)) return true;
  return HasStarted(start) &&
         (IsUnset(activity.expiretime) || !HasExpired(AbsoluteTime(activity, activity.expiretime)));
}

bool IsActivityOpen(const Tip& tip) {
  const Ref<activity_config> activity = GetActivityConfigByActivityId(tip.arg1);
  return activity && IsOpen(*activity);
}

// The argument is an offset from the base: 3 looks for rows of catalog kDayCatalogBase + 3, and
// one open row among them is enough.
bool IsDayOpen(const Tip& tip) {
  return Any(Tables().dict_activity_config,
             [&](const activity_config& row) { return row.catalog == kDayCatalogBase + tip.arg1 && IsOpen(row); });
}

bool CanDrawLuckyCat(const Tip&) {
  return CheckActivityIsActive(kLuckyCatActivity) && GetLeftCatModeTaskTimes() > 0 &&
         Value(ENUM_CONDITION_DIAMOND) >= GetCurrentCatModeTaskCost()->CompleteValue();
}

bool CanClaimFlashSale(const Tip& tip) {
  const Ref<activity_quest_config> quest = GetActivityQuestConfigByQuestId(tip.arg1);
  return GetLimitTimeDisCountActivity() && quest && Value(ENUM_CONDITION_FLASH_SALE_PROGRESS) > 0 &&
         GetActivityQuestCompleteTime(*quest) < 1;
}

/// Counts the first day too; 0 before the activity has any progress.
int DaysSinceProgress(int activityId) {
  const Ref<activity_progress_info> progress = GetActivityActivityProgressInfo(activityId);
  // Two full days after `last_time` give 2 + 1 = 3.
  return progress ? (TimeManager::Now() - TimeManager::ParseTime(progress->last_time)).Days() + 1 : 0;
}

/// These quests read every comparison as "at least", and some ids from the activity's own progress.
bool HasReachedStage(const activity_quest_config& quest) {
  if (IsUnset(quest.condition)) return true;
  return std::ranges::all_of(DataParserHelper::getConditionsFromString(quest.condition), [&](const condition& goal) {
    const int target = TruncateToInt(goal.value);
    switch (goal.id) {
      case ENUM_CONDITION_ELITE_STAGE_PROGRESS:
        // Both sides are turned into indexes first, so the stages compare by index and not by
        // their raw values.
        return GetEliteStageIndex(GetActivityActivityProgress(quest.activity_id)) >= GetEliteStageIndex(target);
      case ENUM_CONDITION_LUCRATIVE_DAYS:
        return DaysSinceProgress(quest.activity_id) >= target;
      case ENUM_CONDITION_IN_GUILD:
        // The value is capped at 1, so a large one still counts as a plain yes: 5021 meets a
        // target of 1 but not one of 2.
        return std::min(Value(goal.id), 1) >= target;
      default:
        return Value(goal.id) >= target;
    }
  });
}

bool HasClaimsLeft(const activity_quest_config& quest) { return GetActivityQuestCompleteTime(quest) < quest.limit; }
bool HasProgressFor(const activity_quest_config& quest) {
  return GetActivityActivityProgress(quest.activity_id) >= quest.activity_progress;
}

// Claims and progress are required whatever the type; the type decides just who reads the
// condition text.
bool CanClaim(const activity_quest_config& quest) {
  if (!HasClaimsLeft(quest) || !HasProgressFor(quest)) return false;
  return quest.quest_type == ENUM_TASK_TYPE_LUCRATIVE_TASK ? HasReachedStage(quest)
                                                           : DataGetHelper::CheckConditionString(quest.condition);
}

/// The quest `arg2` of the activity `arg1`, while that is active.
Ref<activity_quest_config> ActiveQuest(const Tip& tip) {
  const Ref<activity_quest_config> quest = GetActivityQuestConfigByQuestId(tip.arg2);
  return quest && quest->activity_id == tip.arg1 && CheckActivityIsActive(tip.arg1) ? quest : nullptr;
}

bool CanClaimGeneralQuest(const Tip& tip) {
  const Ref<activity_quest_config> quest = ActiveQuest(tip);
  if (!quest) return false;
  if (quest->quest_type != ENUM_TASK_TYPE_HAPPY_ROLL_TASK) return CanClaim(*quest);
  // The record must exist even for a quest that asks for a progress of 0. Claims and condition
  // play no part for this type.
  return GetActivityActivityProgressInfo(tip.arg1) && HasProgressFor(*quest);
}

bool CanClaimWelfareQuest(const Tip& tip) {
  const Ref<activity_quest_config> quest = ActiveQuest(tip);
  return quest && CanClaim(*quest);
}

bool IsPaid(const activity_quest_config& quest) { return !IsUnset(quest.cost); }

// Progress and condition are alternatives here, where CanClaim wants both: a quest asking for 5
// progress is judged by that alone, one asking for 0 by its condition.
bool IsEarned(const activity_quest_config& quest) {
  return HasClaimsLeft(quest) &&
         (quest.activity_progress > 0 ? HasProgressFor(quest) : DataGetHelper::CheckConditionString(quest.condition));
}

bool HasEarnedQuest(const activity_config& activity) {
  if (!CheckActivityIsActive(activity.id) || !CheckActivityIsActive(activity.parent)) return false;
  // The order of the list counts. A paid quest ends the search, so an earned free quest is found
  // when it stands before the first paid one.
  for (const Ref<activity_quest_config>& quest : GetActivityQuestConfigListByActivityId(activity.id)) {
    if (IsPaid(*quest)) return false;
    if (IsEarned(*quest)) return true;
  }
  return false;
}

/// The arguments are a day and one of its activities, or the seven-day event itself and one of its quests.
bool CanClaimSevenDayQuest(const Tip& tip) {
  const Ref<activity_config> ofDay = GetActivityConfigByActivityId(tip.arg2);
  // Once the day matches, this answer is final, even if it is false; the reading as event and
  // quest is not tried after it.
  if (ofDay && tip.arg1 > 0 && DayOf(*ofDay) == tip.arg1) return HasEarnedQuest(*ofDay);
  const Ref<activity_config> event = GetActivityConfigByActivityId(tip.arg1);
  const Ref<activity_quest_config> quest = event && event->catalog == kSevenDayCatalog ? ActiveQuest(tip) : nullptr;
  return quest && !IsPaid(*quest) && IsEarned(*quest);
}

}  // namespace

Conditions ActivityConditions() {
  constexpr auto town = GATE(MAIN_TOWN);
  return {
      {TIPS_NOTICE, {{GATE(MAIL), town}, IsNoticeUp}},         {TIPS_ACTIVITY, {{town}, IsActivityOpen}},
      {TIPS_WELFAREACTIVITY, {{town}, IsActivityOpen}},        {TIPS_OPENSERVICECARNIVALACTIVITY, {{town}, IsDayOpen}},
      {TIPS_TASK_LUCKCAT, {{town}, CanDrawLuckyCat}},          {TIPS_FLASH_SALE_AWARD, {{town}, CanClaimFlashSale}},
      {TIPS_ACTIVITY_QUEST1, {{town}, CanClaimGeneralQuest}},  {TIPS_ACTIVITY_QUEST2, {{town}, CanClaimWelfareQuest}},
      {TIPS_ACTIVITY_QUEST3, {{town}, CanClaimSevenDayQuest}},
  };
}

}  // namespace tavu::tips
