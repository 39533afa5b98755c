#pragma once

#include <string>
#include <vector>

#include "data/conditions/shared_rules.h"
#include "engine/core/date_time.h"

namespace tavu {

struct task_config;

namespace UIFeatureArena {

/// The task has been turned in.
bool CheckTaskFinished(int TaskId);
/// The task has been turned in since the current game day began.
bool CheckDailyTaskFinished(int TaskId);
/// The arena's daily tasks, in table order.
std::vector<Ref<task_config>> GetTaskList();
/// The stages cleared on that level of the sky tower, which also open the star formation of that number.
int GetTowerProgress(int towerLevel);

/// The ladder level's badge and name; empty without its row.
std::string GetArenaLevelGroupIcon(int level);
std::string GetArenaLevelGroup(int level);
/// A win count and its word: "1 win", "3 wins".
std::string WinsText(int wins);
/// The ladder score that the next level asks for; from level 5 up, that of level 5, the top. 0 when no row says.
int GetArenaUpCurrentLevelNeedScore(int level);

/// The matched slot, 1 to 4, that holds the character; 0 for none.
int GetArenaChallengeIndex(int UserId);
/// What a win against the character brings: ladder score and arena coins by its slot's row.
int GetArenaChallengeAddScore(int UserId);
int GetArenaChallengeAddCoin(int UserId);
/// The power that the server adds to the character's slot; 0 outside the four slots.
int GetArenaChallengeAdjustBattlePower(int UserId);

/// The arena week runs Monday to Sunday; both keep the game clock's time of day.
DateTime getWeekStartTime();
DateTime getWeekEndTime();
std::string GetWeekDateStr();
// CheckIsCoolDown, the weekly pause, is in shared_rules.h: conditions ask it too.
std::string GetCoolDownTimeString();
/// The week's end in days or hours, in its last three days and down to its last hour; empty otherwise.
std::string GetGameOverCoolDownTimeStr();
/// The ladder is under review until Monday 08:00.
bool CheckShowRank();
/// The end-of-week reminder has not been shown this game day.
bool CheckIsTheFirstTimeInToday();
/// The preference that keeps the reminder's last showing.
std::string LastRemindTimeKey();

}  // namespace UIFeatureArena

/// The `task_config::type` of the arena's daily challenges.
inline constexpr int kArenaTaskType = 8;

}  // namespace tavu
