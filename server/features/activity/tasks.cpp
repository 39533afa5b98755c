// Tasks, the lucky cat's draws and the daily sign-in.
#include <algorithm>
#include <optional>
#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/wire/task_type.h"
#include "engine/core/date_time.h"
#include "server/core/features.h"
#include "server/features/activity/activity.h"

namespace tavu::server {
namespace {

constexpr int kLuckyCatLogLines = 20;
constexpr int kLuckyCatMode = 7;
constexpr int kEveningMode = 8;
constexpr int kCreateDays = 2209, kNewbieInterval = 2012, kIsEvening = 2208;
constexpr int kEveningStartHour = 19, kEveningEndHour = 22;
constexpr int kFirstWeekGiftsAtMost = 14;
constexpr int kLevelsPerRebirth = 1000;
constexpr int kMonthly = 1;

bool IsTurnedIn(Player player, int task_id) {
  const Ref<task_info> record = player.Rows<task_info>().Find(&task_info::task_id, task_id);
  return record && !record->commit_time.empty();
}

/// Game days since the character was made, the first counted as 1.
int DaysSinceCreation(Request& request, Player player) {
  const auto created = DateTime::TryParse(player.Info().create_time);
  return created ? (GameDay(request.now) - GameDay(*created)).Days() + 1 : 0;
}

/// Seconds since the last timed gift was collected, or since the character was made.
int NewbieInterval(Request& request, Player player) {
  const auto last = DateTime::TryParse(player.One<character_statistic_info>().last_newbie_task_time);
  return last ? static_cast<int>((request.now - *last).TotalSeconds()) : 0;
}

/// A first-week gift a day of the character's age, and no more than there are days.
void RequireFirstWeekGiftDue(Request& request, Player me) {
  int claimed = 0;
  for (const Ref<task_info>& record : me.Rows<task_info>()) {
    const Ref<task_config> task = request.tables.dict_task_config.Get(record->task_id);
    if (task && task->type == ENUM_TASK_TYPE_SIGNIN_ONCE && !record->commit_time.empty()) ++claimed;
  }
  Require(claimed < DaysSinceCreation(request, me) && claimed < kFirstWeekGiftsAtMost,
          "Come back tomorrow for the next gift.");
}

/// A lucky-cat draw costs its goal in diamonds, paid here rather than held, and is written into the log.
void DrawLuckyCat(Request& request, Player me, const task_config& task) {
  Require(IsTaskActivityRunning(request, me, kLuckyCatMode, ENUM_TASK_TYPE_LUCKCAT_TASK),
          "The lucky cat isn't here now.");
  me.Pay(ENUM_CONDITION_DIAMOND, task.condition_num);
  AddDiamondsSpent(request, me, task.condition_num);
  int won = 0;
  for (const id_and_num& entry : DataParserHelper::getIdAndNumsFromString(task.award)) {
    if (entry.id == ENUM_CONDITION_DIAMOND) won += entry.num;
  }
  auto line = MakeRef<luckcat_log_info>();
  line->id = request.store.NextId("luckcat_log_info");
  line->character_name = me.Info().name;
  line->character_id = me.Id();
  line->task_id = task.id;
  line->cost = task.condition_num;
  line->award = won;
  line->event_time = request.now.ToString();
  RecordList<luckcat_log_info> log = LuckyCatLog(request, me);
  log.Add(line);
  // The oldest lines go first.
  std::vector<int> oldest;
  for (const Ref<luckcat_log_info>& row : log) {
    if (std::ssize(oldest) < std::ssize(log) - kLuckyCatLogLines) oldest.push_back(row->id);
  }
  log.RemoveIf([&](const luckcat_log_info& row) { return std::ranges::find(oldest, row.id) != oldest.end(); });
  request.reply.SendAll(log);
}

void RequireDone(Player me, const task_config& task) {
  Require(me.Amount(task.condition_type) >= task.condition_num && me.Meets(task.condition), "It isn't done yet.");
}

/// The evening's reward is offered only on its activity's page, and so only while that activity runs.
void ClaimEveningReward(Request& request, Player me, const task_config& task) {
  Require(IsTaskActivityRunning(request, me, kEveningMode, ENUM_TASK_TYPE_EVENING_TASK),
          "The evening's reward isn't offered now.");
  RequireDone(me, task);
}

void CompleteTask(Request& request, int task_id, int /*task_type*/) {
  const Player me = request.Me();
  const Ref<task_config> task = Require(request.tables.dict_task_config.Get(task_id), "There is no such task.");
  Require(!IsTurnedIn(me, task_id), "You have already claimed this reward.");
  Require(me.Info().reborn * kLevelsPerRebirth + me.Info().level >= task->level, "Your level is too low.");
  Require(task->pre_condition_task_id <= 0 || IsTurnedIn(me, task->pre_condition_task_id), "Another task comes first.");
  // The panels drop a task of limited time once its time is up, or whose time can't be read.
  if (task->has_time_limit != 0) {
    const std::optional<DateTime> until = DateTime::TryParse(task->limit_time);
    Require(until && request.now < *until, "That task's time is up.");
  }
  if (task->type == ENUM_TASK_TYPE_SIGNIN_ONCE) RequireFirstWeekGiftDue(request, me);
  if (const auto rule = request.features.task_rules.find(task->type); rule != request.features.task_rules.end()) {
    rule->second(request, me, *task);
  } else {
    RequireDone(me, *task);
  }

  me.FindOrAdd(&task_info::task_id, task_id).commit_time = request.now.ToString();
  // The next timed gift counts from this one.
  if (task->condition_type == kNewbieInterval)
    me.One<character_statistic_info>().last_newbie_task_time = request.now.ToString();
  if (task->item_id != 0 && task->item_num != 0) me.Give(task->item_id, task->item_num, "task_commit");
  me.Give(task->award, "task_commit");
  if (task->type == ENUM_TASK_TYPE_DAILY) me.One<character_daily_info>().task_point_count += task->point;
}

void ForgetDailyTasks(Request& request, Player player) {
  player.Rows<task_info>().RemoveIf([&](const task_info& record) {
    const Ref<task_config> task = request.tables.dict_task_config.Get(record.task_id);
    return task && (task->type == ENUM_TASK_TYPE_DAILY || task->type == ENUM_TASK_TYPE_EVENING_TASK);
  });
}

/// Only the monthly sign-in, the one that the panels send: no panel offers the weekly one.
void SignIn(Request& request, int type) {
  Require(type == kMonthly, "There is no such sign-in.");
  const Player me = request.Me();
  // The count of days names the one that is claimed next.
  int& day = me.One<character_statistic_info>().signin_days;
  int& claims_today = me.One<character_daily_info>().signin_count;
  Require(claims_today == 0, "You have already signed in today.");

  const auto is_next = [&](const signin_config& row) { return row.type == type && row.id == day; };
  const Ref<signin_config> reward = Require(request.tables.dict_signin_config.Find(is_next), "No reward is left.");
  me.Give(reward->awardid, me.Info().is_vip > 0 ? reward->vip_num : reward->num, "signin_get");
  ++day;
  ++claims_today;
}

}  // namespace

void RegisterTasks(Features& features) {
  features.On("CompleteTask", CompleteTask);
  features.On("SignIn", SignIn);
  features.task_rules[ENUM_TASK_TYPE_LUCKCAT_TASK] = DrawLuckyCat;
  features.task_rules[ENUM_TASK_TYPE_EVENING_TASK] = ClaimEveningReward;
  features.on_new_day.push_back(ForgetDailyTasks);
  features.values[kCreateDays] = DaysSinceCreation;
  features.values[kNewbieInterval] = NewbieInterval;
  features.values[kIsEvening] = [](Request& request, Player) {
    const int hour = request.now.Hour();
    return hour >= kEveningStartHour && hour < kEveningEndHour ? 1 : 0;
  };
  features.on_new_character.push_back([](Request& request, Player player) {
    player.One<character_statistic_info>().last_newbie_task_time = request.now.ToString();
  });
}

}  // namespace tavu::server
