/*
 * Answers questions about arena tasks, ladder levels, matched opponents and the weekly calendar
 * from the store, the config tables and the game clock. Opponent lookups first turn a character id
 * into a slot, which then selects the award row or the power adjustment. Daily checks count from
 * GameDayStart, while weekly ones build on getWeekStartTime and getWeekEndTime; these keep the
 * time of day, so deadlines are rounded to a fixed hour.
 */
#include "game/rules/arena/arena_rules.h"

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/local_data.h"
#include "data/prototype_storage.h"
#include "engine/core/text.h"
#include "game/rules/common/time_text.h"
#include "shell/time_manager.h"

namespace tavu::UIFeatureArena {
namespace {

// What a win's award pays in: the income ids are the condition ids of the same values.
constexpr int ENUM_INCOME_ARENA_LADDER_SCORE = ENUM_CONDITION_ARENA_LADDER_SCORE;
constexpr int ENUM_INCOME_ARENA_MONEY = ENUM_CONDITION_ARENA_MONEY;
constexpr int kTopLevel = 5;
constexpr int kPauseHours = 5;
constexpr int kReviewEndHour = 8;

Ref<ladder_level_config> LadderLevel(int level) {
  return PrototypeStorage::Instance().dict_ladder_level_config.Find(&ladder_level_config::level, level);
}

Ref<task_info> TaskInfo(int TaskId) {
  return DataStorage::Instance().my_task_info_arr.Find(&task_info::task_id, TaskId);
}

/// Where the current game day began: 05:00 today, or yesterday before 05:00.
DateTime GameDayStart() {
  // Taking off the refresh hours first moves the early morning into the day before: Tuesday 03:00
  // becomes Monday 22:00 and gives Monday 05:00, while Tuesday 06:00 gives Tuesday 05:00.
  return TimeManager::RoundTimeDateHour(TimeManager::Now().AddHours(-UIFeatureCommon::DailyRefreshOclock),
                                        UIFeatureCommon::DailyRefreshOclock);
}

// A character outside the four slots is looked up as id 0, so callers must allow for an empty
// result.
Ref<ladder_search_match_config> MatchRow(int UserId) {
  return PrototypeStorage::Instance().dict_ladder_search_match_config.Find(&ladder_search_match_config::id,
                                                                           GetArenaChallengeIndex(UserId));
}

/// Midnight on the Monday of this week.
DateTime WeekStartMidnight() { return TimeManager::RoundTimeDateHour(getWeekStartTime(), 0); }

int DayNumber(DateTime time) { return static_cast<int>(time.DayOfWeek()); }

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }

constexpr MessageId kWin{213009};

}  // namespace

bool CheckTaskFinished(int TaskId) {
  const Ref<task_info> task = TaskInfo(TaskId);
  return task && !task->commit_time.empty();
}

bool CheckDailyTaskFinished(int TaskId) {
  const Ref<task_info> task = TaskInfo(TaskId);
  if (!task || task->commit_time.empty()) return false;
  const std::optional<DateTime> claimed = DateTime::TryParse(task->commit_time);
  // Against the game day, not the calendar's: a claim of last evening still counts before 05:00.
  return claimed && *claimed >= GameDayStart();
}

std::vector<Ref<task_config>> GetTaskList() {
  std::vector<Ref<task_config>> tasks;
  for (const Ref<task_config>& row : PrototypeStorage::Instance().dict_task_config) {
    if (row->type == kArenaTaskType) tasks.push_back(row);
  }
  return tasks;
}

int GetTowerProgress(int towerLevel) {
  // Relies on consecutive condition ids: level 1 gives the first, level 3 the one two after it.
  return EnumConditionHelper::getValueFromEnum(ENUM_CONDITION_SKY_PROGRESS_1 - 1 + towerLevel);
}

std::string GetArenaLevelGroupIcon(int level) {
  const Ref<ladder_level_config> row = LadderLevel(level);
  return row ? row->icon : std::string();
}

std::string GetArenaLevelGroup(int level) {
  const Ref<ladder_level_config> row = LadderLevel(level);
  return row ? row->level_nanme : std::string();
}

std::string WinsText(int wins) { return ToText(wins) + Message(wins == 1 ? kWin : Messages::kWins); }

int GetArenaUpCurrentLevelNeedScore(int level) {
  for (const Ref<ladder_level_config>& row : PrototypeStorage::Instance().dict_ladder_level_config) {
    // Below the top the next level's row decides, so level 2 reads the row of level 3. From level
    // 5 up the first part can't hold, and the second picks the row of level 5.
    const bool decides =
        (row->level == level + 1 && row->level <= kTopLevel) || (level >= kTopLevel && row->level == kTopLevel);
    if (!decides) continue;
    // Expects a single pair such as "(id,1200)", which gives 1200. Several pairs split into more
    // than two parts and give 0, as do another condition id and an unreadable number.
    const std::vector<std::string> pair = Split(Replace(Replace(row->condition, "(", ""), ")", ""), ',');
    if (pair.size() != 2 || TryParseInt(pair[0]) != ENUM_CONDITION_ARENA_LADDER_SCORE) return 0;
    return TryParseInt(pair[1]).value_or(0);
  }
  return 0;
}

int GetArenaChallengeIndex(int UserId) {
  const Ref<character_challenge_info>& mine = DataStorage::Instance().my_character_challenge_info;
  if (!mine) return 0;
  if (UserId == mine->match_id_1) return 1;
  if (UserId == mine->match_id_2) return 2;
  if (UserId == mine->match_id_3) return 3;
  if (UserId == mine->match_id_4) return 4;
  return 0;
}

int GetArenaChallengeAddScore(int UserId) {
  const Ref<ladder_search_match_config> row = MatchRow(UserId);
  if (!row) return 0;
  for (const std::string& part : Split(row->award, ',')) {
    // For an award such as "(id*20),(id*5)", each part between commas loses its brackets and
    // splits at the star. The first part that pays ladder score decides.
    const std::vector<std::string> pieces = Split(Replace(Replace(part, "(", ""), ")", ""), '*');
    if (pieces.size() == 2 && TryParseInt(pieces[0]) == ENUM_INCOME_ARENA_LADDER_SCORE)
      return TryParseInt(pieces[1]).value_or(0);
  }
  return 0;
}

int GetArenaChallengeAddCoin(int UserId) {
  const Ref<ladder_search_match_config> row = MatchRow(UserId);
  if (!row) return 0;
  for (const id_and_num& each : DataParserHelper::getIdAndNumsFromString(row->award)) {
    if (each.id == ENUM_INCOME_ARENA_MONEY) return each.num;
  }
  return 0;
}

int GetArenaChallengeAdjustBattlePower(int UserId) {
  const int slot = GetArenaChallengeIndex(UserId);
  const Ref<character_challenge_info>& mine = DataStorage::Instance().my_character_challenge_info;
  if (slot == 0 || !mine) return 0;
  const std::vector<int>& adjustments = DataParserHelper::getIntListFromString(mine->battle_power_adjust);
  // One entry per slot, so slot 2 reads index 1. A list shorter than four gives 0 even for a slot
  // that it covers.
  return adjustments.size() > 3 ? adjustments[slot - 1] : 0;
}

DateTime getWeekStartTime() {
  const DateTime now = TimeManager::Now();
  const int day = DayNumber(now);
  // Sunday is day 0 but closes the week, so it goes back six days; Wednesday, day 3, goes back
  // two.
  return day == 0 ? now.AddDays(-6) : now.AddDays(1 - day);
}

DateTime getWeekEndTime() {
  const DateTime now = TimeManager::Now();
  const int day = DayNumber(now);
  return day == 0 ? now : now.AddDays(7 - day);
}

std::string GetWeekDateStr() {
  const DateTime start = getWeekStartTime(), end = getWeekEndTime();
  const auto monthAndDay = [](DateTime time) {
    return ToText(time.Month()) + Message(Messages::kAfterMonth) + ToText(time.Day()) + Message(Messages::kAfterDay);
  };
  // The years are written only when the week crosses into a new one, as from 29 December to 4
  // January.
  if (start.Year() == end.Year()) return monthAndDay(start) + " - " + monthAndDay(end);
  return ToText(start.Year()) + Message(Messages::kAfterYear) + monthAndDay(start) + " - " + ToText(end.Year()) +
         Message(Messages::kAfterYear) + monthAndDay(end);
}

std::string GetCoolDownTimeString() {
  const TimeSpan since = TimeManager::Now() - WeekStartMidnight();
  // Whole days are left out of these parts, so the result has a meaning only during Monday's
  // pause: at 01:30:00 it is 18000 - 5400 = 12600 seconds, and at 05:00:00 it reaches 0.
  return UIFeatureCommon::GetTimeString(kPauseHours * 3600 -
                                        (since.Hours() * 3600 + since.Minutes() * 60 + since.Seconds()));
}

std::string GetGameOverCoolDownTimeStr() {
  // Sunday 08:00 plus 16 hours is the midnight that ends the week.
  const DateTime end = TimeManager::RoundTimeDateHour(getWeekEndTime(), kReviewEndHour).AddHours(16);
  const TimeSpan left = end - TimeManager::Now();
  if (left.Days() == 1 || left.Days() == 2) {
    // A begun day counts as a full one, but mere seconds don't: on Friday at 20:00, 2 days and 4
    // hours are left, which reads as 3.
    const int days = left.Days() + (left.Hours() > 0 || left.Minutes() >= 1 ? 1 : 0);
    return ToText(days) + Message(Messages::kDays);
  }
  // Rounded down, unlike the days: 90 minutes read as 1 hour.
  if (left.Days() == 0 && left.Hours() >= 1) return ToText(left.Hours()) + Message(Messages::kHoursUnit);
  return {};
}

bool CheckShowRank() {
  // Monday 08:00:00 itself still counts; after it the test fails until the next week begins.
  return TimeManager::Now() <= TimeManager::RoundTimeDateHour(getWeekStartTime(), kReviewEndHour);
}

std::string LastRemindTimeKey() {
  const Ref<character_info>& me = DataStorage::Instance().my_character_info;
  // The id in the key keeps one character's reminder from silencing another's.
  return "LastRemindTime" + ToText(me ? me->id : 0);
}

bool CheckIsTheFirstTimeInToday() {
  const std::string key = LastRemindTimeKey();
  if (!LD::Has(key)) return true;
  // A text that can't be read counts as never shown. The preference is only read here, so the
  // answer stays true until a showing is stored elsewhere.
  const std::optional<DateTime> shown = DateTime::TryParse(LD::GetString(key));
  // Against the game day's start: before 05:00 a showing of last evening is still today's.
  return !shown || *shown < GameDayStart();
}

}  // namespace tavu::UIFeatureArena
