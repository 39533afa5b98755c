/*
 * Answers the raid panels' questions from two sources: the fixed tables in `PrototypeStorage` and
 * the server's records in `DataStorage`. A chapter resolves to its sorted stages, and each stage's
 * id then leads to the guild's record, which is how the chapter's progress is summed. Everything
 * is looked up afresh on each call and nothing is written back, so the answers follow the stores.
 */
#include "game/rules/guild/guild_raid_rules.h"

#include <algorithm>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "game/character/player.h"
#include "game/player/player_manager.h"
#include "game/rules/campaign/stage_rules.h"
#include "shell/time_manager.h"

namespace tavu::UIFeatureGuild {
namespace {

constexpr int kChapterNames[] = {13054, 13156, 13157, 13158, 13159, 13160};
// First of three consecutive message ids each; the step of 0, 1 or 2 is added to it.
constexpr int kColouredDifficulty = 3167, kPlainDifficulty = 4167;  // Easy, even, hard.

}  // namespace

std::string GetGuildCopyChapterName(int chapter) {
  // Chapters count from 1 and the array from 0, so chapter 6 reads the last entry and chapter 7
  // stops here.
  if (chapter < 1 || chapter > static_cast<int>(std::size(kChapterNames))) return {};
  return DataParserHelper::getMessage(kChapterNames[chapter - 1]);
}

std::vector<Ref<guild_stage_config>> GetGuildCopyStage(int chapter) {
  std::vector<Ref<guild_stage_config>> stages =
      PrototypeStorage::Instance().dict_guild_stage_config.FindAll(&guild_stage_config::chapter, chapter);
  std::stable_sort(stages.begin(), stages.end(),
                   [](const Ref<guild_stage_config>& a, const Ref<guild_stage_config>& b) { return a->id < b->id; });
  return stages;
}

Ref<guild_stage_config> GetGuildCopyStageSingle(int stage_id) {
  return PrototypeStorage::Instance().dict_guild_stage_config.Get(stage_id);
}

Ref<guild_stage_info> GetGuildCopyStageInfo(int stage_id) {
  return DataStorage::Instance().my_guild_stage_info_arr.Find(&guild_stage_info::stage_id, stage_id);
}

Ref<stage_config> GetStage(int stage_id) { return PrototypeStorage::Instance().dict_stage_config.Get(stage_id); }

float GetChapterProgress(int chapter) {
  const std::vector<Ref<guild_stage_config>> stages = GetGuildCopyStage(chapter);
  const Ref<guild_setting>& settings = PrototypeStorage::Instance().s_guild_setting;
  // Without stages or settings there is no total to divide by, so the progress is 0.
  if (stages.empty() || !settings) return 0;
  int points = 0;
  for (const Ref<guild_stage_config>& stage : stages) {
    // A stage without a record adds no points but still counts in the total below. With 100 points
    // a stage and four stages, records of 100 and 50 give 150 / 400 = 0.375.
    if (const Ref<guild_stage_info> record = GetGuildCopyStageInfo(stage->id)) points += record->stage_prgress;
  }
  const float total = static_cast<float>(settings->guild_stage_total_point) * static_cast<float>(stages.size());
  return total > 0 ? static_cast<float>(points) / total : 0;
}

std::string GetStagedictfficult(int stage_id, int colour) {
  const Ref<stage_config> stage = GetStage(stage_id);
  const double recommended = stage ? stage->power : 0;
  const Ref<Player> player = PlayerManager::LocalPlayer();
  const double power = player ? player->Power() : 0;
  // Easy is tested first, so a stage that meets both tests reads as easy. A missing stage
  // recommends 0 and reads as easy too, while a missing player has power 0 and finds a stage with
  // a positive recommendation hard.
  const int step = power * kEasyShare >= recommended ? 0 : recommended <= power ? 1 : 2;
  // Colour 1 with step 2 gives message 3169; any other colour with step 0 gives 4167.
  return DataParserHelper::getMessage((colour == 1 ? kColouredDifficulty : kPlainDifficulty) + step);
}

std::vector<Ref<task_config>> GetTaskList(int type) {
  return PrototypeStorage::Instance().dict_task_config.FindAll(&task_config::type, type);
}

bool CheckTaskIsComplete(int task_id) {
  // The presence of a record is the whole answer; its status isn't read.
  return static_cast<bool>(DataStorage::Instance().my_task_info_arr.Find(&task_info::task_id, task_id));
}

float GetTodayGuildStageProgress() {
  return static_cast<float>(DataGetHelper::GetMoreConditionValue(ENUM_CONDITION_GUILD_STAGE_PROGRESSS_TODAY));
}

// The comparison is strict: a time equal to now isn't over yet.
bool CheckTargetIsOverTime(std::string_view time) { return DateTime::Parse(time) < TimeManager::Now(); }

}  // namespace tavu::UIFeatureGuild
