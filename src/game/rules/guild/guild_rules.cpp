/*
 * Looks up the guild's lists, members, technologies, daily raid task and battle stage for the
 * guild panels. Most answers are read from the stores on each call; only the highest guild level
 * is kept, in `TD::val`. The player's position goes through the membership test and the member
 * list, and the battle checks build on one stage record whose absence counts as a battle being
 * fought.
 */
#include "game/rules/guild/guild_rules.h"

#include <algorithm>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/guild_battle_rules.h"
#include "data/temp_data.h"
#include "data/wire/task_type.h"
#include "engine/core/text.h"
#include "shell/time_manager.h"

namespace tavu::UIFeatureGuild {
namespace {

constexpr std::string_view kMaxLevelKey = "Guild_Config_MaxLevel";
constexpr int kHighestRebirthIcon = 5;

}  // namespace

std::vector<Ref<guild_info>> GetGuildRecommendList(UIEnum_GuildListType type) {
  DataStorage& stores = DataStorage::Instance();
  // The result rows hold only guild ids, in the server's order; the guilds themselves come from a
  // second store.
  std::vector<Ref<guild_info>> guilds;
  // A result whose guild the reply left out is skipped.
  for (const Ref<guild_result_info>& row : stores.dict_guild_result_info_arr.Get(static_cast<int>(type))) {
    if (const Ref<guild_info> guild = stores.dict_guild_info.Get(row->guild_id)) guilds.push_back(guild);
  }
  std::stable_sort(guilds.begin(), guilds.end(),
                   [](const Ref<guild_info>& a, const Ref<guild_info>& b) { return a->activity > b->activity; });
  return guilds;
}

std::vector<int> GetRecommendGuildOrder(const std::vector<Ref<guild_info>>& guilds) {
  std::vector<int> ids;
  ids.reserve(guilds.size());
  for (const Ref<guild_info>& guild : guilds) ids.push_back(guild->id);
  return ids;
}

std::string GetRebornIconName(int reborn) {
  // 3 gives "Icon_Rebirth_3"; 0 and 6 give an empty name.
  return reborn >= 1 && reborn <= kHighestRebirthIcon ? "Icon_Rebirth_" + ToText(reborn) : std::string();
}

std::string GetPosition(int place) {
  switch (place) {
    case MEMBER:
      return DataParserHelper::getMessage(4826);
    case EPIC:
      return DataParserHelper::getMessage(4827);
    case COLEADER:
      return DataParserHelper::getMessage(4828);
    case LEADER:
      return DataParserHelper::getMessage(4829);
    default:
      return {};
  }
}

int GetMyGuildTech(int techenum) {
  int bonus = 0;
  const auto& configs = PrototypeStorage::Instance().dict_guild_tech_config;
  for (const Ref<guild_tech_info>& tech : DataStorage::Instance().my_guild_tech_info_arr) {
    for (const Ref<guild_tech_config>& row : configs) {
      // The guild's record holds only the tech and its level, so the effect and its value come
      // from the table row that matches both.
      if (row->skill_id == tech->skill_id && row->skill_level == tech->skill_level && row->module_effect == techenum) {
        // Assigned, not added, and neither loop stops at a match: two techs that give 5 and then 8
        // return 8, not 13. The cast drops any fraction.
        bonus = static_cast<int>(row->module_effect_value);
      }
    }
  }
  return bonus;
}

int GetGuildConfigMaxLevel() {
  // The table is scanned on the first call only. While the key stays in `TD::val`, later changes
  // to the table don't show.
  if (TD::val.Contains(kMaxLevelKey)) return TD::val.Get<int>(kMaxLevelKey);
  int highest = 0;
  for (const Ref<guild_level_config>& row : PrototypeStorage::Instance().dict_guild_level_config) {
    highest = std::max(highest, row->id);
  }
  TD::val.Set(kMaxLevelKey, highest);
  return highest;
}

Ref<guild_member_info> GetGuildMember(int chara_id) {
  return DataStorage::Instance().my_guild_member_info_arr.Find(&guild_member_info::character_id, chara_id);
}

int MyPlace() {
  // The membership test comes first, so a member row still in the store gives no position to a
  // player without a guild.
  const Ref<guild_member_info> mine = HasJoinedGuild() ? GetMyGuildDetail() : nullptr;
  return mine ? mine->place : MEMBER_NONE;
}

int DailyCompletedStageTaskID() {
  const int progress = DataGetHelper::GetConditionValue(ENUM_CONDITION_GUILD_STAGE_PROGRESSS_YESTERDAY);
  const auto earned = PrototypeStorage::Instance().dict_task_config.FindAll([&](const task_config& row) {
    return row.type == ENUM_TASK_TYPE_GUILD_STAGE_TASK && row.condition_num <= progress;
  });
  // The last row in table order wins, so the tasks must stand by ascending `condition_num`. With
  // thresholds 10, 20 and 30, a progress of 25 keeps the first two and returns the id of the
  // second.
  return earned.empty() ? 0 : earned.back()->id;
}

bool IsCompletedDailyStageTaskID() {
  return static_cast<bool>(
      DataStorage::Instance().my_task_info_arr.Find(&task_info::status, ENUM_TASK_TYPE_GUILD_STAGE_TASK));
}

int GuildBattleStage() {
  const Ref<world_global_info> stage =
      DataStorage::Instance().dict_world_global_info.Get(GuildBattleRules::kStageRecord);
  // Until the record arrives the battle counts as running, which keeps the actions open.
  return stage ? stage->value : GuildBattleRules::kRunning;
}

bool IsGuildBattleRunning() { return GuildBattleStage() == GuildBattleRules::kRunning; }

std::optional<DateTime> GuildBattleFoughtUntil() {
  const Ref<world_global_info> stage =
      DataStorage::Instance().dict_world_global_info.Get(GuildBattleRules::kStageRecord);
  // A missing record can't pass for a running battle here as it does in `GuildBattleStage`, since
  // there is no `expire_time` to read.
  if (!stage || stage->value != GuildBattleRules::kRunning) return std::nullopt;
  return DateTime::TryParse(stage->expire_time);
}

bool IsGuildBattleFoughtNow() {
  // The server moves the stage on only when it is next asked, so its end is the client's to watch.
  const std::optional<DateTime> end = GuildBattleFoughtUntil();
  // An unknown end doesn't close the battle, so without a stage record this is true. The end
  // itself is already outside: at that very moment the answer is false.
  return IsGuildBattleRunning() && (!end || TimeManager::Now() < *end);
}

}  // namespace tavu::UIFeatureGuild
