/*
 * Works out what a pet's star steps and awakening steps cost and what they bring. The tables hold
 * one row per step, placed by a big and a small number, where small 0 opens a new big level; a
 * row's `segment_need` is the price of reaching that row. The sums and counts scan these rows,
 * while the ability lists look up a single step by the pet's running `star` number.
 * GetPetAbilityChangeByUpStar reads the step ahead and GetPetAbilityChangeStarUped the one the pet
 * stands on, so the second must be called once the pet's record holds the new star.
 */
#include "game/rules/pet/stars.h"

#include <algorithm>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/prototype_storage.h"
#include "engine/core/text.h"
#include "game/character/stats/stat_type_database.h"
#include "game/rules/common/colors.h"
#include "game/rules/common/costs.h"
#include "game/rules/pet/pet_rules.h"
#include "game/rules/pet/roster.h"

namespace tavu::UIFeaturePet {
namespace {

const RecordMap<pet_star_upgrade_config>& Steps() { return PrototypeStorage::Instance().dict_pet_star_upgrade_config; }

constexpr MessageId kFightSkill{4528};
constexpr MessageId kPotential{10441};
constexpr MessageId kTrait{4529};
constexpr MessageId kTraitSkill{4530};
constexpr MessageId kSpecial{9296};
constexpr MessageId kPotentialOpens{10440};
constexpr MessageId kTraitOpens{4532};
constexpr MessageId kTraitSkillOpens{4533};
constexpr std::string_view kNewSlotIcon = "Icon_Skill_Pet_000";

// Fills in just `%name%`; other placeholders, such as `%num%` and `%color%`, are left for the
// caller to replace.
std::string Named(MessageId id, std::string_view name) {
  return Replace(DataParserHelper::getMessage(id), "%name%", name);
}

std::string FightSkillLine(const pet_config& kind, int which) {
  // `which` counts from 1. Another number, or a kind without that skill, ends up as skill 0 and
  // gives an empty line.
  const int skill = which == 1 ? kind.skill_1_id : which == 2 ? kind.skill_2_id : which == 3 ? kind.skill_3_id : 0;
  if (skill == 0) return {};
  // The name and icon come from the skill's level 1 row, whatever level the pet's skill has.
  const Ref<pet_battle_skill_config> row = GetFightSkillConfigBySkillIdAndLevel(skill, 1);
  return row ? row->icon + "|" + Named(kFightSkill, row->name) : std::string{};
}

/// A treasure-hunt trait: the first slot alone, the others in a frame.
template <class Row>
std::string TraitLine(const RecordMap<Row>& table, int id, MessageId message, bool framed) {
  // An id without a row gives an empty string, which the caller still adds to its list.
  const Ref<Row> row = table.Get(id);
  if (!row) return {};
  const std::string text = Replace(Named(message, row->name), "%color%",
                                   UIFeatureCommon::RGBToHexColor(UIFeatureCommon::GetQualityColor(row->rare)));
  // The frame image goes in the middle, so a reader of these lines has to expect either two or
  // three parts between the bars.
  return framed ? row->icon + "|" + UIFeatureCommon::GetPetSeekSkillAndAttrQualityImg(row->rare) + "|" + text
                : row->icon + "|" + text;
}

// Takes a pointer to member so that one null check on the settings serves both special thresholds.
int SpecialThreshold(int pet_setting::* field) {
  const Ref<pet_setting>& setting = PrototypeStorage::Instance().s_pet_setting;
  return setting ? (*setting).*field : 0;
}

// Adds nothing when the special has no row at that level, whereas FightSkillLine and TraitLine
// return an empty string.
void AddSpecialLine(std::vector<std::string>& lines, int id, int level) {
  if (const Ref<pet_special_config> row = GetPetFightSpecialSpecialIdAndSpecialLevel(id, level)) {
    lines.push_back(row->icon + "|" + Named(kSpecial, row->name));
  }
}

/// The steps of that kind's awakening that lie ahead of (big, small) up to the next big awakening.
template <class Visit>
void StepsToNextBigAwaken(int bigawaken, int smallawaken, int petid, Visit visit) {
  for (const Ref<pet_awaken_upgrade_config>& row : PrototypeStorage::Instance().dict_pet_awaken_upgrade_config) {
    if (row->pet_id != petid) continue;
    // From big 1, small 2 this visits (1,3), (1,4) and (2,0), but not (2,1). The step at small 0
    // is included because reaching it is what completes the next big awakening.
    if ((row->big_awaken == bigawaken && row->small_awaken > smallawaken) ||
        (row->big_awaken == bigawaken + 1 && row->small_awaken == 0)) {
      visit(*row);
    }
  }
}

}  // namespace

std::vector<std::string> GetPetAbilityChangeByUpStar(const pet_info& pet) {
  std::vector<std::string> lines;
  // At the last step there is no row for `star + 1`, and the list comes back empty.
  const Ref<pet_star_upgrade_config> step = GetPetUpStarUpgradeConfig(pet.star + 1);
  const Ref<pet_config> kind = GetPetConfigByPetId(pet.pet_id);
  if (!step || !kind) return lines;
  const int skills[] = {kind->skill_1_id, kind->skill_2_id, kind->skill_3_id};
  // The range check has to come before the array access, since `add_battle_skill` counts from 1
  // and can be 0 for a step without a skill. A skill id of 0 is skipped, so a kind lacking that
  // skill gets no line.
  if (step->add_battle_skill >= 1 && step->add_battle_skill <= 3 && skills[step->add_battle_skill - 1] != 0) {
    lines.push_back(FightSkillLine(*kind, step->add_battle_skill));
  }
  if (step->add_battle_buff > 0) {
    std::string text = Replace(DataParserHelper::getMessage(kPotentialOpens), "%num%", ToText(step->add_battle_buff));
    const int innate = step->add_battle_buff == 1   ? kind->battle_buff_1
                       : step->add_battle_buff == 2 ? kind->battle_buff_2
                                                    : 0;
    // The preview names the kind's own buff at level 1; after the step,
    // GetPetAbilityChangeStarUped reads the buff id and slot level from the pet instead.
    if (const Ref<pet_battle_buff_config> row = GetPetBattleBuffConfigByBuffIdAndLevel(innate, 1)) {
      text = Replace(text, "%name%", row->name);
    }
    lines.push_back(std::string(kNewSlotIcon) + "|" + text);
  }
  // The preview doesn't name the trait: it shows the general icon and a fixed message, and the
  // same goes for the trait skill below.
  if (step->add_adventure_attrib > 0) {
    lines.push_back(std::string(kNewSlotIcon) + "|" + DataParserHelper::getMessage(kTraitOpens));
  }
  if (step->add_adventure_skill > 0) {
    lines.push_back(std::string(kNewSlotIcon) + "|" + DataParserHelper::getMessage(kTraitSkillOpens));
  }
  if (kind->special_2_id > 0 && pet.big_star + 1 == SpecialThreshold(&pet_setting::pet_unlock_special_2)) {
    AddSpecialLine(lines, kind->special_2_id, pet.battle_special_level);
  }
  if (kind->special_3_id > 0 && pet.big_star + 1 == SpecialThreshold(&pet_setting::pet_unlock_special_3)) {
    AddSpecialLine(lines, kind->special_3_id, pet.battle_special_level);
  }
  return lines;
}

std::vector<std::string> GetPetAbilityChangeStarUped(const pet_info& pet) {
  std::vector<std::string> lines;
  // Uses `pet.star` without adding 1, because this step has already been taken.
  const Ref<pet_star_upgrade_config> step = GetPetUpStarUpgradeConfig(pet.star);
  const Ref<pet_config> kind = GetPetConfigByPetId(pet.pet_id);
  if (!step || !kind) return lines;
  const PrototypeStorage& tables = PrototypeStorage::Instance();
  if (step->add_battle_skill >= 1 && step->add_battle_skill <= 3)
    lines.push_back(FightSkillLine(*kind, step->add_battle_skill));
  if (step->add_battle_buff == 1 || step->add_battle_buff == 2) {
    const bool first = step->add_battle_buff == 1;
    // The id and the level must come from the same slot, hence the paired choices on `first`.
    const Ref<pet_battle_buff_config> row =
        GetPetBattleBuffConfigByBuffIdAndLevel(first ? pet.battle_buff_1 : pet.battle_buff_2,
                                               first ? pet.battle_buff_slot_1_level : pet.battle_buff_slot_2_level);
    if (row) {
      lines.push_back(row->icon + "|" + Replace(Named(kPotential, row->name), "%num%", ToText(step->add_battle_buff)));
    }
  }
  // The step's number says which of the pet's trait fields to read. A number above 3 still adds an
  // entry, but an empty one.
  if (const int slot = step->add_adventure_attrib; slot > 0) {
    const int id = slot == 1   ? pet.adventure_attrib_1
                   : slot == 2 ? pet.adventure_attrib_2
                   : slot == 3 ? pet.adventure_attrib_3
                               : 0;
    lines.push_back(slot <= 3 ? TraitLine(tables.dict_pet_adventure_attrib_config, id, kTrait, slot > 1)
                              : std::string{});
  }
  if (const int slot = step->add_adventure_skill; slot > 0) {
    const int id = slot == 1 ? pet.adventure_skill_1 : slot == 2 ? pet.adventure_skill_2 : 0;
    // Trait skills are framed in both slots, unlike the traits above, whose first slot has no
    // frame.
    lines.push_back(slot <= 2 ? TraitLine(tables.dict_pet_adventure_skill_config, id, kTraitSkill, true)
                              : std::string{});
  }
  if (kind->special_2_id > 0 && pet.big_star == SpecialThreshold(&pet_setting::pet_unlock_special_2)) {
    AddSpecialLine(lines, kind->special_2_id, pet.battle_special_level);
  }
  if (kind->special_3_id > 0 && pet.big_star == SpecialThreshold(&pet_setting::pet_unlock_special_3)) {
    AddSpecialLine(lines, kind->special_3_id, pet.battle_special_level);
  }
  return lines;
}

// Big star 2 with steps (2,0), (2,1) and (2,2) gives 2.
int GetBigStarsSmallStarCount(int bigStar) {
  return static_cast<int>(std::ranges::count_if(Steps(), [&](const Ref<pet_star_upgrade_config>& step) {
    return step->big_star == bigStar && step->small_star > 0;
  }));
}

// If (1,1) and (1,2) need 10 each and (2,0) needs 20, the result is 40 from (1,0) and 20 from
// (1,2). At the highest big star only its remaining small steps count, so its last step gives 0.
int GetUpBigStarNeed(int bigStar, int smallStar) {
  int need = 0;
  for (const Ref<pet_star_upgrade_config>& step : Steps()) {
    if ((step->big_star == bigStar && step->small_star > smallStar) ||
        (step->big_star == bigStar + 1 && step->small_star == 0)) {
      need += step->segment_need;
    }
  }
  return need;
}

// Starts from 0, which is also the result for an empty table.
int GetMaxBigStar() {
  int highest = 0;
  for (const Ref<pet_star_upgrade_config>& step : Steps()) highest = std::max(highest, step->big_star);
  return highest;
}

int GetPetStarPieces(const pet_info& pet) {
  return UIFeatureCommon::GetItemCount(GetPetPieceId(pet.pet_id)) +
         UIFeatureCommon::GetItemCount(kUniversalPieceItemBase + pet.rare);
}

bool CheckCanUpStar(const pet_info& pet) {
  const Ref<pet_star_upgrade_config> next = GetPetUpStarUpgradeConfig(pet.star + 1);
  // The price stands on the row of the step to be reached, not on the pet's present one.
  return GetPetStarPieces(pet) >= (next ? next->segment_need : 0);
}

std::vector<std::pair<std::string, std::string>> StarTierBonus(const pet_star_buff_config& tier) {
  std::vector<std::pair<std::string, std::string>> pairs;
  // The pairs keep the order of the tier's `attrib` string, and the entry's id is used directly as
  // the stat type.
  for (const id_and_num& entry : DataParserHelper::getIdAndNumsFromString(tier.attrib)) {
    pairs.emplace_back(ActorStatTypeDatabase::Instance().GetStatDisplayName(static_cast<ActorStatType>(entry.id)) + ":",
                       ToText(entry.num));
  }
  return pairs;
}

}  // namespace tavu::UIFeaturePet

namespace tavu::UIFeaturePet {

// A kind without awakening rows gives 0.
int GetMaxBigWakeUpStar(int petid) {
  int highest = 0;
  for (const Ref<pet_awaken_upgrade_config>& row : PrototypeStorage::Instance().dict_pet_awaken_upgrade_config) {
    if (row->pet_id == petid) highest = std::max(highest, row->big_awaken);
  }
  return highest;
}

int GetBigWakeUpStarsSmallStarCount(int bigStar, int petid) {
  return static_cast<int>(std::ranges::count_if(
      PrototypeStorage::Instance().dict_pet_awaken_upgrade_config, [&](const Ref<pet_awaken_upgrade_config>& row) {
        return row->pet_id == petid && row->big_awaken == bigStar && row->small_awaken > 0;
      }));
}

int GetUpBigAwakenPieceNeed(int bigawaken, int smallawaken, int petid) {
  int need = 0;
  // Shares its choice of steps with GetUpBigAwakenOtherNeed, so the two totals cover the same
  // stretch.
  StepsToNextBigAwaken(bigawaken, smallawaken, petid,
                       [&](const pet_awaken_upgrade_config& row) { need += row.segment_need; });
  return need;
}

int GetUpBigAwakenOtherNeed(int bigawaken, int smallawaken, int petid) {
  int need = 0;
  StepsToNextBigAwaken(bigawaken, smallawaken, petid, [&](const pet_awaken_upgrade_config& row) {
    for (const auto [id, num] : DataParserHelper::getIdAndNumsFromString(row.cost)) {
      // Gold is passed over wherever it stands in the cost. With gold 500, item A 3 and item B 2,
      // the step adds 3: the break leaves B out.
      if (id == ENUM_CONDITION_GOLD) continue;
      // Amounts are added without comparing item ids, so the total is a count of one item only if
      // the steps ask for the same one.
      need += num;
      break;
    }
  });
  return need;
}

}  // namespace tavu::UIFeaturePet
