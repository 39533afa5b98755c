#include "game/rules/arena/arena_rules.h"

#include "data/conditions/enum_condition_helper.h"
#include "data/data_storage.h"

namespace tavu::UIFeatureArena {

bool CheckTaskFinished(int TaskId) {
  const Ref<task_info> task = DataStorage::Instance().my_task_info_arr.Find(&task_info::task_id, TaskId);
  return task && !task->commit_time.empty();
}

int GetTowerProgress(int towerLevel) {
  return EnumConditionHelper::getValueFromEnum(ENUM_CONDITION_SKY_PROGRESS_1 - 1 + towerLevel);
}

}  // namespace tavu::UIFeatureArena
