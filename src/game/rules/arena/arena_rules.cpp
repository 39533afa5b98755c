#include "game/rules/arena/arena_rules.h"

#include "data/conditions/enum_condition_helper.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/core/text.h"

namespace tavu::UIFeatureArena {
namespace {

constexpr int kLadderScore = 116;
constexpr int kTopLevel = 5;

Ref<ladder_level_config> LadderLevel(int level) {
  return PrototypeStorage::Instance().dict_ladder_level_config.Find(&ladder_level_config::level, level);
}

}  // namespace

bool CheckTaskFinished(int TaskId) {
  const Ref<task_info> task = DataStorage::Instance().my_task_info_arr.Find(&task_info::task_id, TaskId);
  return task && !task->commit_time.empty();
}

int GetTowerProgress(int towerLevel) {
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

int GetArenaUpCurrentLevelNeedScore(int level) {
  for (const Ref<ladder_level_config>& row : PrototypeStorage::Instance().dict_ladder_level_config) {
    const bool decides =
        (row->level == level + 1 && row->level <= kTopLevel) || (level >= kTopLevel && row->level == kTopLevel);
    if (!decides) continue;
    const std::vector<std::string> pair = Split(Replace(Replace(row->condition, "(", ""), ")", ""), ',');
    if (pair.size() != 2 || TryParseInt(pair[0]) != kLadderScore) return 0;
    return TryParseInt(pair[1]).value_or(0);
  }
  return 0;
}

}  // namespace tavu::UIFeatureArena
