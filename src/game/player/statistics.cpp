/*
 * Hands out one shared counter per type, holding a value set from outside or, for `QuickBattle`,
 * reading a condition at each call, and passes the stage progress on to the campaign status.
 */
#include "game/player/statistics.h"

#include "data/conditions/data_get_helper.h"
#include "data/data_storage.h"
#include "game/events.h"
#include "game/player/player_manager.h"
#include "shell/notify_mgr.h"

namespace tavu {

// The enum's number is the condition id, so `QuickBattle` asks for condition 302. A value given to
// SetValue has no effect here.
int ConditionStatistic::Value() const { return DataGetHelper::GetConditionValue(static_cast<int>(Type)); }

StatisticManager& StatisticManager::Instance() { return PlayerManager::Instance()->StatisticMgr(); }

Ref<StatisticBase> StatisticManager::CreateStatistic(StatisticType type) {
  if (type == StatisticType::QuickBattle) return MakeRef<ConditionStatistic>(type);
  return MakeRef<StatisticBase>(type);
}

Ref<StatisticBase> StatisticManager::GetStatistic(StatisticType type) {
  // The lookup inserts an empty entry for a new type, which the next line fills.
  Ref<StatisticBase>& statistic = statistics_[type];
  if (!statistic) statistic = CreateStatistic(type);
  return statistic;
}

void StatisticManager::RegisterServerEvents() {
  NotifyMgr::AddListener(Events::StorageMyCharacterStatisticInfo, this, [] {
    PlayerManager::Instance()->singleplayStatus.SetStageLevel(
        DataStorage::Instance().my_character_statistic_info->stage_progress);
  });
}

void StatisticManager::UnRegisterServerEvents() { NotifyMgr::RemoveListeners(this); }

}  // namespace tavu
