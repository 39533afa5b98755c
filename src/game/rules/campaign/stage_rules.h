#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace tavu {

struct boss_config;
struct skill_config;
struct stage_config;

/// The campaign's stages and chapters as the player stands in them. A display level is a `stage_config::progress`:
/// the stage's number within its rebirth level. Only the rows of the player's rebirth level count, unless said.
namespace UIFeatureBattle {

/// The buff that lets the player challenge the bosses ahead, and plays their cutscenes.
inline constexpr int kChallengeAheadBuff = 22;

/// 0 below the current stage; else 1 (green), 2 (yellow) or 3 (red) against the player's power.
int GetFarmDificultyStatus(int displayLevel, int suggestedPower);
/// 1 for the stage the player stands on (but never the last one), 2 for one not reached, 0 for one that can be swept.
int GetFarmStatus(int displayLevel);
int GetNextBigBossStageDisPlayLevel();
/// The chapter map shows nothing beyond it.
int GetMaxCanLookStage();
/// By the stage number in the id's last three digits.
bool CheckIsBigBossStage(int stageId);
bool CheckIsBossStage(int stageId);
bool CheckStageCanShowBossInfo(int displayLevel);
/// From the current stage up to the end of its boss segment; nowhere once the last stage is cleared.
bool CanChallengeBoss(int displayLevel);
/// Its boss has fallen, as the server reckons it: a stage behind the furthest reached, or the last one once reached.
/// Only such a stage is swept, and its boss pays no second win.
bool IsStageCleared(int displayLevel);
bool HasChallengeAheadBuff();
/// The sweep tickets in the player's bags: the stack of the first found, 0 for none.
int SweepTicketsHeld();
/// Only while the challenge buff runs, and for a cutscene not yet seen.
bool HasStageCutScene(int displayLevel);
/// The first cutscene that opens at that stage, or 0.
int GetStageCutSceneId(int displayLevel);

/// The chapter's first stage and the boss stages that may be viewed: the points of the chapter map.
std::vector<Ref<stage_config>> GetChapterCanLockStageByChapterId(int chapterId);
/// The display level of the chapter's first stage.
int GetChapterStartProgressNumByChapterId(int chapterId);
int GetOneChapterAllStageCountByChapterId(int chapterId);
/// The row of the stage the player stands on; stage 1 before the first fight.
Ref<stage_config> GetCurrentStageConfig();
/// Of any rebirth level; 0 if none.
int GetStageConfigIdByTypeEnum(int typeEnum);
std::string GetChapterTitleStr(int chapterId);
std::string GetChapterImgStr(int chapterId);
/// The highest chapter that the player has opened.
int GetUnLockedMaxChapterIndex();
/// 0 if no stage has that display level.
int GetChapterIdByDisplayLevel(int displayLevel);
/// "1d 1h 1m 1s", from the largest unit that isn't 0.
std::string GetOfflineTimeStr(int seconds);

}  // namespace UIFeatureBattle

namespace UIFeatureBoss {

Ref<boss_config> GetBossConfigByBossInstanceId(int bossId);
/// In the order of the boss's `skills` text, leaving out what names no skill.
std::vector<Ref<skill_config>> GetBossSkillListByBossInstanceId(int bossId);
Ref<skill_config> GetSkillConfigBySkillId(int skillId);

}  // namespace UIFeatureBoss

/// An elite stage's id is its campaign stage's plus this.
inline constexpr int kEliteIdOffset = 700000;

/// A fight looks easy when this share of the power is enough.
inline constexpr double kEasyShare = 0.8;

}  // namespace tavu
