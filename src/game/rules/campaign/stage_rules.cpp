/*
 * Works out where the player stands in the campaign and what follows from it: which stages can be
 * swept, challenged or viewed, how chapters are laid out, and which skills a boss has. Two numbers
 * drive most of it, the stage the player stands on and the furthest one reached, read from
 * separate records. Row lookups mostly go through one visitor that keeps to single-player rows of
 * the player's rebirth level. The second namespace resolves boss and skill records by id.
 */
#include "game/rules/campaign/stage_rules.h"

#include <algorithm>

#include "data/conditions/data_parser_helper.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/wire/item_ids.h"
#include "data/wire/stage_kind.h"
#include "engine/core/text.h"
#include "game/buffs/buff_container.h"
#include "game/character/player.h"
#include "game/player/items/inventory_manager.h"
#include "game/player/items/item.h"
#include "game/player/player_manager.h"
#include "game/rules/common/game_setting.h"

namespace tavu {
namespace UIFeatureBattle {
namespace {

constexpr int kStageNumberModulus = 1000;
constexpr int kCutsceneOnEntry = 1;

int CurrentProgress() {
  const auto& info = DataStorage::Instance().my_character_info;
  return info ? info->progress : 0;
}

// Kept apart from CurrentProgress because the two can differ; code that compares them has to allow
// for the player standing behind the furthest stage.
int ReachedProgress() {
  const auto& statistic = DataStorage::Instance().my_character_statistic_info;
  return statistic ? statistic->stage_progress : 0;
}

/// Before the first fight both count as stage 1.
int AtLeastOne(int progress) { return progress == 0 ? 1 : progress; }

// A result of 0 means that the setting is absent. CanChallengeBoss then refuses every stage, and
// IsStageCleared checks for it explicitly.
int MaxStage() {
  const auto& setting = PrototypeStorage::Instance().s_battle_setting;
  return setting ? setting->max_stage_level : 0;
}

int RebirthLevel() {
  const Ref<Player> player = PlayerManager::LocalPlayer();
  return player ? player->RebirthLevel() : 0;
}

/// The boss stage that ends the progress's segment.
int SegmentEnd(int progress) {
  // A boss stage ends its own segment. If BossStage were 5, progress 7 would give 10 and 10 would
  // stay 10. Progress 0 would give 0, so callers raise it to 1 first.
  return progress % GameSetting::BossStage == 0 ? progress
                                                : GameSetting::BossStage * (progress / GameSetting::BossStage + 1);
}

/// Campaign rows of the player's rebirth level, in table order.
template <class Visit>
void ForEachNormalRow(Visit visit) {
  // Read once before the loop, so all rows are compared with the same level. Without a local
  // player it is 0.
  const int rebirth = RebirthLevel();
  for (const Ref<stage_config>& row : PrototypeStorage::Instance().dict_stage_config) {
    // The visitor returns false to stop early. It is called just for matching rows, so its result
    // doesn't matter for the others.
    if (row->type_enum == static_cast<int>(StageKind::Singleplay) && row->reborn == rebirth && !visit(row)) return;
  }
}

Ref<stage_config> FirstNormalRowAt(int displayLevel) {
  Ref<stage_config> found;
  ForEachNormalRow([&](const Ref<stage_config>& row) {
    if (row->progress == displayLevel) found = row;
    // Stops at the first match; with no match the whole table is read and the result is null.
    return !found;
  });
  return found;
}

int CountNormalRows(auto matches) {
  int count = 0;
  ForEachNormalRow([&](const Ref<stage_config>& row) {
    count += matches(*row) ? 1 : 0;
    // Never stops early, since a count needs all rows.
    return true;
  });
  return count;
}

}  // namespace

bool HasChallengeAheadBuff() {
  const Ref<Player> player = PlayerManager::LocalPlayer();
  return player && player->Buffs().GetBuff(kChallengeAheadBuff);
}

int SweepTicketsHeld() {
  const Ref<Player> player = PlayerManager::LocalPlayer();
  if (!player) return 0;
  const std::vector<Ref<Item>> tickets = player->InventoryMgr().GetItemById(kSweepTicket);
  return tickets.empty() ? 0 : tickets.front()->Stack;
}

int GetFarmDificultyStatus(int displayLevel, int suggestedPower) {
  if (displayLevel < AtLeastOne(CurrentProgress())) return 0;
  const Ref<Player> player = PlayerManager::LocalPlayer();
  const int power = player ? player->Power() : 0;
  // For a suggested power of 800, a power of 1100 counts as 880 and gives 1, 900 counts as 720 but
  // still reaches 800 and gives 2, and 700 gives 3. The cast to double keeps the fraction of the
  // share.
  if (static_cast<double>(power) * kEasyShare >= suggestedPower) return 1;
  return power >= suggestedPower ? 2 : 3;
}

int GetFarmStatus(int displayLevel) {
  // On the last stage this falls through to the next line, which gives 0 once that stage has been
  // reached, so it can be swept.
  if (displayLevel == AtLeastOne(CurrentProgress()) && displayLevel != MaxStage()) return 1;
  return AtLeastOne(ReachedProgress()) < displayLevel ? 2 : 0;
}

int GetNextBigBossStageDisPlayLevel() {
  const int progress = CurrentProgress();
  // Progress 0 is divisible by anything and would be returned as it is; the first test sends it on
  // to the first big boss. If BigBossStage were 10, both 0 and 10 would give 10, and 11 would give
  // 20.
  if (progress != 0 && progress % GameSetting::BigBossStage == 0) return progress;
  return GameSetting::BigBossStage * (progress / GameSetting::BigBossStage + 1);
}

int GetMaxCanLookStage() {
  const int next = GetNextBigBossStageDisPlayLevel();
  const int reached = ReachedProgress();
  // When the player stands far behind, the limit is the last boss stage at or below the furthest
  // reached. If BossStage were 5, reaching 23 would give 20.
  return next >= reached ? next : reached - reached % GameSetting::BossStage;
}

bool CheckIsBigBossStage(int stageId) {
  const int number = stageId % kStageNumberModulus;
  // An id ending in 000 has number 0, which would pass the modulus test, so it is ruled out first.
  return number != 0 && number % GameSetting::BigBossStage == 0;
}

bool CheckIsBossStage(int stageId) {
  const int number = stageId % kStageNumberModulus;
  return number != 0 && number % GameSetting::BossStage == 0;
}

bool CheckStageCanShowBossInfo(int displayLevel) {
  // Either condition is enough: the stage has been reached before, or it lies within the segment
  // the player is fighting through now.
  return displayLevel <= AtLeastOne(ReachedProgress()) || displayLevel <= SegmentEnd(AtLeastOne(CurrentProgress()));
}

bool CanChallengeBoss(int displayLevel) {
  const int max = MaxStage();
  // Both numbers have to be at the end. A player who has reached the last stage but stands on an
  // earlier one may still challenge from there.
  if (ReachedProgress() >= max && CurrentProgress() >= max) return false;
  const int current = AtLeastOne(CurrentProgress());
  return current <= displayLevel && displayLevel <= SegmentEnd(current);
}

bool IsStageCleared(int displayLevel) {
  const int reached = ReachedProgress();
  const int max = MaxStage();
  // No stage follows the last one, so reaching it has to count as clearing it. The max > 0 test
  // keeps an absent setting from marking all stages as cleared.
  return displayLevel < reached || (max > 0 && reached >= max && displayLevel >= max);
}

int GetStageCutSceneId(int displayLevel) {
  const auto cutscene = PrototypeStorage::Instance().dict_cutscene_config.Find([&](const cutscene_config& row) {
    return row.stage_progress == displayLevel && row.begin_timing == kCutsceneOnEntry;
  });
  return cutscene ? cutscene->id : 0;
}

bool HasStageCutScene(int displayLevel) {
  if (!HasChallengeAheadBuff() || !CanChallengeBoss(displayLevel)) return false;
  const int cutscene = GetStageCutSceneId(displayLevel);
  // An id of 0 means that no cutscene opens here, so the list of seen ones is searched just for a
  // real id.
  return cutscene != 0 && !DataStorage::Instance().my_cutscene_info_arr.Find(&cutscene_info::cutscene_id, cutscene);
}

std::vector<Ref<stage_config>> GetChapterCanLockStageByChapterId(int chapterId) {
  const int first = GetChapterStartProgressNumByChapterId(chapterId);
  std::vector<Ref<stage_config>> points;
  ForEachNormalRow([&](const Ref<stage_config>& row) {
    // The chapter's first stage is usually no boss stage, so it is let in by its own number.
    const bool isPoint = row->progress % GameSetting::BossStage == 0 || row->progress == first;
    if (row->chapter_id == chapterId && isPoint && row->progress <= GetMaxCanLookStage()) points.push_back(row);
    return true;
  });
  return points;
}

int GetChapterStartProgressNumByChapterId(int chapterId) {
  // Counts the stages of all earlier chapters, so it relies on progress numbers running from 1
  // without gaps in chapter order. Chapters of 20 and 30 stages put the start of chapter 3 at 51.
  return 1 + CountNormalRows([&](const stage_config& row) { return row.chapter_id < chapterId; });
}

int GetOneChapterAllStageCountByChapterId(int chapterId) {
  return CountNormalRows([&](const stage_config& row) { return row.chapter_id == chapterId; });
}

Ref<stage_config> GetCurrentStageConfig() { return FirstNormalRowAt(AtLeastOne(CurrentProgress())); }

int GetStageConfigIdByTypeEnum(int typeEnum) {
  const auto row = PrototypeStorage::Instance().dict_stage_config.Find(&stage_config::type_enum, typeEnum);
  return row ? row->id : 0;
}

std::string GetChapterTitleStr(int chapterId) {
  constexpr int kFirstChapterTitle = 13107;
  constexpr int kTitles[] = {13108, 13109, 13166, 13110};
  // Guards the array index: chapter 4 reads entry 2, which is 13166. Chapters outside 2 to 5 use
  // the first title.
  const bool known = chapterId >= 2 && chapterId <= 5;
  return DataParserHelper::getMessage(known ? kTitles[chapterId - 2] : kFirstChapterTitle);
}

std::string GetChapterImgStr(int chapterId) {
  // Same range and fallback as the titles, so picture and title agree. Chapter 3 gives
  // Icon_Island_Map_Chapter_003.
  const int picture = chapterId >= 2 && chapterId <= 5 ? chapterId : 1;
  return FormatText("Icon_Island_Map_Chapter_00{0}", picture);
}

int GetUnLockedMaxChapterIndex() {
  const int reached = ReachedProgress();
  // Reaching a chapter's last stage already opens the next chapter, because the stage after it is
  // looked up.
  if (const Ref<stage_config> next = FirstNormalRowAt(reached + 1)) return next->chapter_id;
  // Past the last stage there is no next one, and the reached stage's chapter is the highest.
  const int chapter = GetChapterIdByDisplayLevel(reached);
  return chapter != 0 ? chapter : 1;
}

int GetChapterIdByDisplayLevel(int displayLevel) {
  const Ref<stage_config> row = FirstNormalRowAt(displayLevel);
  return row ? row->chapter_id : 0;
}

std::string GetOfflineTimeStr(int seconds) {
  constexpr int kMinute = 60;
  constexpr int kHour = 3600;
  constexpr int kDay = 86400;
  constexpr int kDays = 4179, kHours = 4180, kMinutes = 4181, kSeconds = 4182;
  const auto amount = [](int number, int unit) { return ToText(number) + DataParserHelper::getMessage(unit); };
  std::string text;
  // Each test compares the whole duration, so smaller units appear even when they are 0: 86405
  // seconds read as 1 day, 0 hours, 0 minutes and 5 seconds. Seconds are added without a test, so
  // 0 still gives a text.
  if (seconds >= kDay) text += amount(seconds / kDay, kDays);
  if (seconds >= kHour) text += amount(seconds % kDay / kHour, kHours);
  if (seconds >= kMinute) text += amount(seconds % kHour / kMinute, kMinutes);
  return text + amount(seconds % kMinute, kSeconds);
}

}  // namespace UIFeatureBattle

namespace UIFeatureBoss {

Ref<boss_config> GetBossConfigByBossInstanceId(int bossId) {
  return PrototypeStorage::Instance().dict_boss_config.Get(bossId);
}

Ref<skill_config> GetSkillConfigBySkillId(int skillId) {
  return PrototypeStorage::Instance().dict_skill_config.Get(skillId);
}

std::vector<Ref<skill_config>> GetBossSkillListByBossInstanceId(int bossId) {
  std::vector<Ref<skill_config>> skills;
  const Ref<boss_config> boss = GetBossConfigByBossInstanceId(bossId);
  if (!boss || boss->skills.empty()) return skills;
  for (const std::string& piece : Split(boss->skills, ',')) {
    // Splitting a list such as "(12,34)" leaves a bracket on the outer pieces, which has to go
    // before parsing.
    const std::optional<int> id = TryParseInt(Replace(Replace(piece, "(", ""), ")", ""));
    // A piece that is no number is skipped, as is an id without a skill record, so the result can
    // be shorter than the text.
    if (!id) continue;
    if (Ref<skill_config> skill = GetSkillConfigBySkillId(*id)) skills.push_back(std::move(skill));
  }
  return skills;
}

}  // namespace UIFeatureBoss
}  // namespace tavu
