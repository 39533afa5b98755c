#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace tavu {

struct world_boss_config;
struct world_boss_daily_info;
struct world_boss_daily_log_info;
struct world_boss_rank_info;

/// Each boss can be fought in a daily window of the server's clock.
namespace UIFeatureWorldBoss {

/// The first row with that id, found by scanning the table.
Ref<world_boss_config> GetWorldBossConfigById(int id);
/// Empty between the windows.
Ref<world_boss_config> GetCurrentStartWorldBoss();
/// The running boss, or else the first; 0 without any.
int GetShowWorldBossConfigId();
/// "01:02:03" until the shown boss next appears; from its start on, the start of the next day.
std::string GetNextWorldBossRefreshTime();
/// Until the boss leaves; negative once its window is over.
std::string GetCurrentWorldBossRunAwayTime(const world_boss_config& boss);

/// A boss is running, or the server has told of one.
bool CheckWorldBossActivityHaveOpened();

/// The ranking by rank. The list is refilled at every call.
const std::vector<Ref<world_boss_rank_info>>& GetWorldBossRankLst();
Ref<world_boss_rank_info> GetMyWorldBossRankInfo();
/// The ten newest fights of the log as texts. The list is refilled at every call.
const std::vector<std::string>& GetWorldBossLogLst(const std::string& bossName);
/// The damage of the player's latest logged fight; 0 without one.
int GetWorldBossCurrentDamageByLogLst();
/// The player's record of that boss for today, or empty.
Ref<world_boss_daily_info> GetCurrentWorldBossDailyInfo(int id);
/// Today's record of the boss the player fought or swept last, or empty before any fight today.
Ref<world_boss_daily_info> GetLastFoughtWorldBossDailyInfo();
/// The badge of the first four ranks; empty for any other.
std::string GetRankImg(int rank);

}  // namespace UIFeatureWorldBoss
}  // namespace tavu
