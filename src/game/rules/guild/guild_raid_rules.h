#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/data_manager.h"

namespace tavu {

// The guild raid: chapters of stages that the whole guild fights, each stage cleared when its points reach the total.
namespace UIFeatureGuild {

/// Empty outside chapters 1 to 6.
std::string GetGuildCopyChapterName(int chapter);
/// The chapter's stages, ascending by id.
std::vector<Ref<guild_stage_config>> GetGuildCopyStage(int chapter);
Ref<guild_stage_config> GetGuildCopyStageSingle(int stage_id);
/// The guild's record of the stage; none until the guild opens it.
Ref<guild_stage_info> GetGuildCopyStageInfo(int stage_id);
Ref<stage_config> GetStage(int stage_id);
/// From 0 to 1: the points of the chapter's stages over what clears them all.
float GetChapterProgress(int chapter);
/// Easy, even or hard for the player's power; `colour` 1 takes the coloured texts.
std::string GetStagedictfficult(int stage_id, int colour);

/// The tasks of that type, in table order.
std::vector<Ref<task_config>> GetTaskList(int type);
/// The player has claimed it.
bool CheckTaskIsComplete(int task_id);
/// The guild's raid progress of the game day so far.
float GetTodayGuildStageProgress();
/// The time the text names has passed; a text that names none counts as long past.
bool CheckTargetIsOverTime(std::string_view time);

}  // namespace UIFeatureGuild
}  // namespace tavu
