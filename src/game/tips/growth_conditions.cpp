// Skills, runes, professions, stories, research, elves, constellations, potions, the emblem and stamps.
#include <algorithm>

#include "data/wire/item_ids.h"
#include "game/character/evolve_manager.h"
#include "game/player/quests/quest.h"
#include "game/rules/activity/task_rules.h"
#include "game/rules/bag/constellations.h"
#include "game/rules/character/emblems_and_stamps.h"
#include "game/rules/character/potions.h"
#include "game/rules/equipment/wings.h"
#include "game/rules/guide_state.h"
#include "game/rules/science/science_rules.h"
#include "game/tips/tip_conditions.h"
#include "shell/time_manager.h"

namespace tavu::tips {
namespace {

using DataGetHelper::CheckConditionString;

// Decides when the dots for character growth are lit: skills, runes, stories, research, elves,
// constellations, potions, the emblem and stamps. The predicates share a pattern: find the row or
// record the tip names, check that it is the player's next step, then check the price or
// condition. Tips that name a step already taken therefore go out by themselves. GrowthConditions
// ties each tip type to its gates and predicate. The predicates hold no state and read the tables
// and the player's records anew when called.
constexpr int kSkillGuide = 9;

/// False for no price at all.
bool CanPayFirstOf(std::string_view cost) {
  const std::vector<id_and_num>& parts = DataParserHelper::getIdAndNumsFromString(cost);
  // Looks at the first part of a price alone. For a price of two parts the second is not checked,
  // so a caller that cares must also use CanPay.
  return !parts.empty() && Value(parts.front().id) >= parts.front().num;
}

/// A skill that has just been learnt, or whose next level is within reach.
bool HasNewSkillLevel(const Tip& tip) {
  // The argument names a row for one level of a skill, not the skill itself.
  const Ref<skill_unlock_config> row = Tables().dict_skill_unlock_config.Get(tip.arg1);
  if (GuideState::IsRunning(kSkillGuide) || !row || row->next_skill > 0) return false;
  const Ref<skill_info> skill = Store().my_skill_info_arr.Find(&skill_info::skill_id, row->skill_id);
  if (!skill) return false;
  // A skill still at level 1 lights its first row at once, with no test of level, profession or
  // career.
  if (skill->skill_level == 1 && row->skill_level == 1) return true;
  // With the skill at level 3 just the row for level 4 can pass. The profession is a minimum,
  // while the career has to match exactly.
  return row->skill_level == skill->skill_level + 1 && Value(ENUM_CONDITION_LEVEL) >= row->unlock_level &&
         Value(ENUM_CONDITION_PRO) >= row->profession && Value(ENUM_CONDITION_CAREER) == row->career;
}

// The member pointer chooses which slot number of a skill is compared, so the ordinary and the
// arena slots share this code and the same unlock levels.
bool IsSkillSlotFree(int skill_info::* field, int slot) {
  const skill_slot_unlock_setting& setting = *Tables().s_skill_slot_unlock_setting;
  const int levels[] = {setting.skill_slot_1_unlock_level, setting.skill_slot_2_unlock_level,
                        setting.skill_slot_3_unlock_level};
  // The slot counts from 1 and is checked before it indexes `levels`. It is free when no skill
  // holds its number in the chosen field.
  return slot >= 1 && slot <= std::ssize(levels) && Value(ENUM_CONDITION_LEVEL) >= levels[slot - 1] &&
         !Any(Store().my_skill_info_arr, field, slot);
}

bool CanLearnRune(const Tip& tip) {
  const Ref<rune_config> rune = Tables().dict_rune_config.Get(tip.arg2);
  // `arg1` is the skill and `arg2` the rune. The skill must already be learnt, and the rune must
  // not be owned yet.
  return rune && rune->skillid == tip.arg1 && !Any(Store().my_rune_info_arr, &rune_info::rune_id, tip.arg2) &&
         Any(Store().my_skill_info_arr, &skill_info::skill_id, tip.arg1) && CheckConditionString(rune->cost);
}

bool CanUpgradeRune(const Tip& tip) {
  if (const Ref<rune_info> owned = Store().my_rune_info_arr.Find(&rune_info::rune_id, tip.arg2)) {
    // A rune at level 3 needs the row for level 4; past the last row there is nothing to raise.
    const Ref<rune_levelup_config> next = Tables().dict_rune_levelup_config.Get(owned->level + 1);
    // Two separate costs: the rune money, and scrolls whose id is kRuneScrollBase plus the rune's
    // id.
    return next && Value(Tables().s_skill_setting->rune_money) >= next->rune_money_cost &&
           Value(kRuneScrollBase + tip.arg2) >= next->scroll_cost;
  }
  const Ref<rune_config> rune = Tables().dict_rune_config.Get(tip.arg2);
  // For a rune not yet owned the price is that of the rune itself. CanPayFirstOf turns down a rune
  // without a price, whatever CanPay makes of it.
  return rune && CanPayFirstOf(rune->cost) && CanPay(rune->cost);
}

bool HasUnreadStory(const Tip& tip) {
  const Ref<story_chapter_config> chapter = Tables().dict_story_chapter_config.Get(tip.arg1);
  // The chapter and the story each have a condition, and both must hold. A story counts as unread
  // while it has no record.
  return chapter && CheckConditionString(chapter->condition) &&
         Any(Tables().dict_story_config, [&](const story_config& story) {
           return story.chapter == tip.arg1 && CheckConditionString(story.condition) &&
                  !Any(Store().my_story_info_arr, &story_info::story_id, story.id);
         });
}

bool CanClaimStoryChapter(const Tip& tip) {
  // A record of the chapter means its reward is taken. Completion is judged by number: a chapter
  // of 7 stories needs 7 story records.
  return tip.arg1 != 0 && !Any(Store().my_story_chapter_info_arr, &story_chapter_info::chapter_id, tip.arg1) &&
         Store().my_story_info_arr.FindAll(&story_info::chapter_id, tip.arg1).size() >=
             Tables().dict_story_config.FindAll(&story_config::chapter, tip.arg1).size();
}

bool CanLevelUpTech(const Tip& tip) {
  const Ref<tech_level_config> row = Tables().dict_tech_level_config.Get(tip.arg1);
  if (!row) return false;
  const Ref<tech_info> tech = UIFeaturePersonalScience::GetTechInfoById(row->tech_id);
  // A tech without a record counts as level 0, so its row for level 1 is the next one.
  return row->level == (tech ? tech->level : 0) + 1 && CheckConditionString(row->condition) && CanPay(row->cost);
}

bool IsResearchDone(const Tip& tip) {
  const Ref<research_info> research = UIFeaturePersonalScience::GetResearchInfoBySlotId(tip.arg1);
  // A `research_id` of 0 marks an idle slot, which must be ruled out before its end time is read.
  return research && research->research_id != 0 && TimeManager::Now() >= TimeManager::ParseTime(research->end_time);
}

bool CanLevelUpElf(const Tip& tip) {
  const Ref<wing_config> row = Tables().dict_wing_config.Get(tip.arg1);
  return row && UIFeatureChara_Equip::IsWingGot(row->type) &&
         UIFeatureChara_Equip::GetWingConfigByLevel(row->type, true) == row && CanPayFirstOf(row->cost);
}

bool CanLightStar(const Tip& tip) {
  const Ref<constellation_config> row = UIFeatureConstellation::GetConstellationConfigByConstellationId(tip.arg1);
  const Ref<constellation_info> mine = Store().my_constellation_info;
  // Without a record both counters start at 0, which makes constellation 1 and star 1 the next.
  // With constellation 2 and star 4 recorded, the tip must name constellation 3, and star 5 is
  // looked up.
  if (!row || row->id != (mine ? mine->current_constellation : 0) + 1) return false;
  const auto star = UIFeatureConstellation::GetConstellationStarConfigByConstellationIdAndStarId(
      row->id, (mine ? mine->current_star : 0) + 1);
  return star && CanPayFirstOf(star->cost) && CheckConditionString(row->condition);
}

/// For the constellations whose id stands in that relation to the argument.
template <class Relation>
bool HasConstellationReward(const Tip& tip) {
  return Any(Tables().dict_constellation_config, [&](const constellation_config& row) {
    // The row's id stands on the left: for argument 4, std::less takes the ids below 4,
    // std::greater those above it. The task is fetched just for the ids that match.
    const Ref<Quest> task =
        Relation()(row.id, tip.arg1) ? UIFeatureActivity::GetConstellationTaskByConstellationId(row.id) : nullptr;
    return task && task->Completed() && !task->Rewarded();
  });
}

bool HasNewPotion(const Tip& tip) {
  const Ref<potion_config> potion = Tables().dict_potion_config.Get(tip.arg1);
  if (!potion || !UIFeatureCommon::CheckPotionIdHaveNew(tip.arg1)) return false;
  const std::vector<id_and_num> drunk = UIFeatureCommon::GetMyPotionType2id_and_num();
  const auto times = std::ranges::find(drunk, tip.arg1, &id_and_num::id);
  // A potion missing from the list has not been drunk yet and passes. With a limit of 5, four
  // drunk still pass and five do not.
  return times == drunk.end() || times->num < potion->limit_time;
}

bool CanUpgradeEmblem(const Tip& tip) {
  const Ref<emblem_config> mine = UIFeatureChara::GetMyEmblemConfig();
  const Ref<emblem_config> next =
      mine && mine->id == tip.arg1 ? UIFeatureChara::GetNextEmblemConfigId(tip.arg1) : nullptr;
  return next && CanPay(next->cost);
}

Ref<stamp_info> WornStamp(int slot) {
  // Slot 0 marks a stamp that is not worn, so without this test a search for 0 would return a
  // spare one as if it were worn.
  return slot > 0 ? Store().my_stamp_info_arr.Find(&stamp_info::slot, slot) : nullptr;
}

bool CanWearStamp(const Tip& tip) {
  return tip.arg1 > 0 && !WornStamp(tip.arg1) && Any(Store().my_stamp_info_arr, [&](const stamp_info& stamp) {
           // Spare stamps fit by part, and the part carries the same number as the slot.
           return stamp.slot == 0 && stamp.part == tip.arg1;
         });
}

bool HasBetterStamp(const Tip& tip) {
  const Ref<stamp_info> worn = WornStamp(tip.arg1);
  return worn && Any(Store().my_stamp_info_arr, [&](const stamp_info& stamp) {
           // Needs a strictly higher rarity; a spare of equal rarity is no improvement, whatever
           // its level.
           return stamp.slot == 0 && stamp.part == tip.arg1 && stamp.rare > worn->rare;
         });
}

bool CanLevelUpStamp(const Tip& tip) {
  const Ref<stamp_info> stamp = WornStamp(tip.arg1);
  // `arg2` is the level the tip was made for, so the dot goes out once the stamp has left that
  // level.
  if (!stamp || stamp->level != tip.arg2) return false;
  const auto row = UIFeatureChara::GetStampLevelConfigByStampIdAndStampLevel(stamp->stamp_id, stamp->level);
  return row && CanPay(row->cost);
}

bool CanUpgradeStamp(const Tip& tip) {
  const Ref<stamp_info> stamp = WornStamp(tip.arg1);
  if (!stamp || stamp->tier_level != tip.arg2) return false;
  const Ref<stamp_config> kind = UIFeatureChara::GetStampConfigByStampId(stamp->stamp_id);
  const auto next = UIFeatureChara::GetStampTierConfigByStampIdAndLevel(stamp->stamp_id, stamp->tier_level + 1);
  // The next tier asks for a stamp level as well, and it is the worn stamp that must have reached
  // it.
  if (!kind || kind->tier <= 0 || !next || stamp->level < next->level) return false;
  const auto spares = Store().my_stamp_info_arr.FindAll([&](const stamp_info& other) {
    // Spares must match in both stamp and tier. The worn stamp is left out by its slot, so a
    // `cost_self` of 2 takes two more besides it.
    return other.slot == 0 && other.stamp_id == stamp->stamp_id && other.tier_level == stamp->tier_level;
  });
  return CanPay(next->cost) && std::ssize(spares) >= next->cost_self;
}

}  // namespace

Conditions GrowthConditions() {
  constexpr auto town = GATE(MAIN_TOWN);
  return {
      {TIPS_SKILL, {{GATE(SKILL)}, HasNewSkillLevel}},
      {TIPS_SKILL_SLOT,
       {{GATE(SKILL)},
        [](const Tip& tip) {
          // The ordinary slots wait until the skill lesson is over; the arena slots below do not.
          return !GuideState::IsRunning(kSkillGuide) && IsSkillSlotFree(&skill_info::slot_id, tip.arg1);
        }}},
      {TIPS_SKILL_SLOT_PVP,
       {{GATE(SKILL), GATE(ARENA)},
        [](const Tip& tip) { return IsSkillSlotFree(&skill_info::pvp_slot_id, tip.arg1); }}},
      {TIPS_RUNE, {{GATE(RUNE), GATE(RUNE_BOOK)}, CanLearnRune}},
      {TIPS_RUNE_UPGRADE, {{GATE(RUNE), GATE(RUNE_BOOK)}, CanUpgradeRune}},
      {TIPS_PROFESSION,
       {{GATE(CHANGE_PROFESSION)}, [](const Tip&) { return EvolveManager::Instance()->CanUpgrade(); }}},
      {TIPS_REBORN, {{GATE(REBORN)}, [](const Tip&) { return EvolveManager::Instance()->CanRebirth(); }}},
      {TIPS_STORY_UNLOCK, {{town}, HasUnreadStory}},
      {TIPS_STORY_CHAPTER_COMPLETE, {{town}, CanClaimStoryChapter}},
      {TIPS_TECH_LEVEL_UP, {{town, GATE(TECH)}, CanLevelUpTech}},
      {TIPS_RESEARCH_LAB, {{town, GATE(TECH)}, IsResearchDone}},
      {TIPS_NEW_ELF, {{GATE(ELF)}, [](const Tip& tip) { return UIFeatureChara_Equip::IsWingGot(tip.arg1); }}},
      {TIPS_ELF_LEVEL_UP, {{GATE(ELF)}, CanLevelUpElf}},
      {TIPS_CONSELLATION, {{GATE(CONSTELLATION)}, CanLightStar}},
      {TIPS_CONSELLATION_REWARD, {{GATE(CONSTELLATION)}, HasConstellationReward<std::equal_to<>>}},
      {TIPS_CONSELLATION_LEFTREWARD, {{GATE(CONSTELLATION)}, HasConstellationReward<std::less<>>}},
      {TIPS_CONSELLATION_RIGHTREWARD, {{GATE(CONSTELLATION)}, HasConstellationReward<std::greater<>>}},
      {TIPS_POTION, {{GATE(POTION)}, HasNewPotion}},
      {TIPS_EMBLEM_UPGRADE, {{GATE(EMBLEM)}, CanUpgradeEmblem}},
      {TIPS_STAMP_EQUIP, {{GATE(STAMP)}, CanWearStamp}},
      {TIPS_STAMP_BETTER, {{GATE(STAMP)}, HasBetterStamp}},
      {TIPS_STAMP_LEVELUP, {{GATE(STAMP)}, CanLevelUpStamp}},
      {TIPS_STAMP_UPGRADE, {{GATE(STAMP)}, CanUpgradeStamp}},
  };
}

}  // namespace tavu::tips
