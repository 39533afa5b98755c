#include "game/rules/guild/guild_rules.h"

#include "data/conditions/data_get_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "game/player/quests/task_types.h"

namespace tavu::UIFeatureGuild {

Ref<guild_member_info> GetGuildMember(int chara_id) {
  return DataStorage::Instance().my_guild_member_info_arr.Find(&guild_member_info::character_id, chara_id);
}

int DailyCompletedStageTaskID() {
  const int progress = DataGetHelper::GetConditionValue(ENUM_CONDITION_GUILD_STAGE_PROGRESSS_YESTERDAY);
  const auto earned = PrototypeStorage::Instance().dict_task_config.FindAll([&](const task_config& row) {
    return row.type == ENUM_TASK_TYPE_GUILD_STAGE_TASK && row.condition_num <= progress;
  });
  return earned.empty() ? 0 : earned.back()->id;
}

bool IsCompletedDailyStageTaskID() {
  return static_cast<bool>(
      DataStorage::Instance().my_task_info_arr.Find(&task_info::status, ENUM_TASK_TYPE_GUILD_STAGE_TASK));
}

}  // namespace tavu::UIFeatureGuild
