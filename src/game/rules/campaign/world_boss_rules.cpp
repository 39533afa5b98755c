#include "game/rules/campaign/world_boss_rules.h"

#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "game/rules/common/time_text.h"
#include "shell/time_manager.h"

namespace tavu::UIFeatureWorldBoss {
namespace {

const RecordMap<world_boss_config>& Bosses() { return PrototypeStorage::Instance().dict_world_boss_config; }

DateTime TodaysStart(const world_boss_config& boss) {
  return DateTime::Parse(TimeManager::Now().ToString("yyyy-MM-dd") + " " + boss.start_time + ":00");
}

}  // namespace

Ref<world_boss_config> GetWorldBossConfigById(int id) { return Bosses().Get(id); }

Ref<world_boss_config> GetCurrentStartWorldBoss() {
  return Bosses().Find([now = TimeManager::Now()](const world_boss_config& boss) {
    const DateTime start = TodaysStart(boss);
    return start <= now && now < start.AddMinutes(boss.alive_time);
  });
}

int GetShowWorldBossConfigId() {
  Ref<world_boss_config> boss = GetCurrentStartWorldBoss();
  if (!boss) boss = Bosses().First();
  return boss ? boss->id : 0;
}

std::string GetNextWorldBossRefreshTime() {
  const Ref<world_boss_config> boss = GetWorldBossConfigById(GetShowWorldBossConfigId());
  if (!boss) return {};
  const DateTime start = TodaysStart(*boss);
  return UIFeatureCommon::GetLeftTime_Standard(TimeManager::Now() < start ? start : start.AddDays(1));
}

bool CheckWorldBossActivityHaveOpened() {
  return GetCurrentStartWorldBoss() || !DataStorage::Instance().dict_world_boss_info.empty();
}

}  // namespace tavu::UIFeatureWorldBoss
