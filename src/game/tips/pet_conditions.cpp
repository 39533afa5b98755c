// Pets. The first argument is mostly the pet's kind, and the second the level to reach or the slot.
#include <algorithm>

#include "game/player/items/item.h"
#include "game/rules/common/costs.h"
#include "game/rules/maze/plunder_rules.h"
#include "game/rules/pet/pet_rules.h"
#include "game/tips/tip_conditions.h"

namespace tavu::tips {
namespace {

using namespace UIFeaturePet;

// Universal pieces are counted by rarity, so pets of one rarity draw on the same stock and can
// light together on it. 12 own and 5 universal pieces make 17, which covers a need of 15.
int UsablePieces(const pet_info& pet) {
  return Value(kPieceItemBase + pet.pet_id) + Value(kUniversalPieceItemBase + pet.rare);
}

/// False without a next level.
template <class Row>
bool HasItemsFor(const Ref<Row>& next) {
  // The null test has to come before next->cost is read. A cost that yields no items passes, as
  // all_of holds for an empty list, and entries are compared one by one without adding up repeats
  // of an item.
  return next && std::ranges::all_of(UIFeaturePlunder::GetItemsByIdAndNumString(next->cost), [](const Ref<Item>& item) {
           return UIFeatureCommon::GetItemCount(item->Id) >= item->Stack;
         });
}

bool CanCombine(const Tip& tip) {
  const Ref<pet_config> kind = Tables().dict_pet_config.Get(tip.arg1);
  // An unknown kind stops at the first test, before unlock_level is read. Universal pieces don't
  // count towards combining, unlike in UsablePieces.
  return kind && !GetPetInfoByPetId(tip.arg1) && Value(ENUM_CONDITION_RAW_LEVEL) >= kind->unlock_level &&
         Value(kPieceItemBase + tip.arg1) >= GetPetPieceCombineCount(tip.arg1);
}

bool CanStarUp(const Tip& tip) {
  const Ref<pet_info> pet = GetPetInfoByPetId(tip.arg1);
  // The tree offers the stars from 1 up, and this leaves the one directly above the pet's own: at
  // star 3 the tip for 4 can light, the one for 5 can't.
  const auto next = pet && pet->star + 1 == tip.arg2 ? GetPetUpStarUpgradeConfig(tip.arg2) : nullptr;
  return next && UsablePieces(*pet) >= next->segment_need;
}

bool CanAwaken(const Tip& tip) {
  const Ref<pet_info> pet = GetPetInfoByPetId(tip.arg1);
  // Awakening waits for the stars to run out: while there is a row for star + 1, the tip stays
  // dark.
  if (!pet || pet->awaken + 1 != tip.arg2 || GetPetUpStarUpgradeConfig(pet->star + 1)) return false;
  const auto next = GetPetAwakenUpgradeConfig(tip.arg2, tip.arg1);
  return next && CanPayButForGold(next->cost) && UsablePieces(*pet) >= next->segment_need;
}

bool IsAdventureDone(const Tip& tip) {
  const auto adventure = Store().my_pet_adventure_info_arr.Find(&pet_adventure_info::id, tip.arg1);
  return adventure && CheckAdventureHaveFinished(*adventure);
}

bool CanFillSlot(const Tip& tip) {
  const pet_slot_unlock_setting& setting = *Tables().s_pet_slot_unlock_setting;
  const int levels[] = {setting.pet_slot1_unlock_level, setting.pet_slot2_unlock_level, setting.pet_slot3_unlock_level,
                        setting.pet_slot4_unlock_level, setting.pet_slot5_unlock_level};
  // The range test guards levels[tip.arg1 - 1]: slot 1 reads index 0 and slot 5 index 4. Some pet
  // must also have slot 0, or there is none to put in.
  return tip.arg1 >= 1 && tip.arg1 <= std::ssize(levels) && Any(Store().my_pet_info_arr, &pet_info::slot, 0) &&
         !CheckSlotHavePet(tip.arg1) && Store().my_character_info->level >= levels[tip.arg1 - 1];
}

bool CanLevelUpFightSkill(const Tip& tip) {
  return std::ranges::any_of(GetPetFightSkillResult(tip.arg1), [&](const PetFightSkillResult& slot) {
    return slot.SlotId == tip.arg2 && !slot.Locked && slot.Fightskill &&
           HasItemsFor(
               GetFightSkillConfigBySkillIdAndLevel(slot.Fightskill->skill_id, slot.Fightskill->skill_level + 1));
  });
}

bool CanLevelUpPotential(const Tip& tip) {
  const auto is_open = [&](const PetPotentialResult& slot) { return slot.SlotId == tip.arg2 && !slot.Locked; };
  if (std::ranges::none_of(GetPetPotentialResult(tip.arg1), is_open)) return false;
  const Ref<pet_info> pet = GetPetInfoByPetId(tip.arg1);
  // Slot 1 goes by the first buff and another number by the second; SecondArguments offers 1 and
  // 2. The row looked up is one level above the present one, and without such a row HasItemsFor
  // gives false.
  return HasItemsFor(
      tip.arg2 == 1 ? GetPetBattleBuffConfigByBuffIdAndLevel(pet->battle_buff_1, pet->battle_buff_slot_1_level + 1)
                    : GetPetBattleBuffConfigByBuffIdAndLevel(pet->battle_buff_2, pet->battle_buff_slot_2_level + 1));
}

bool CanLevelUpSpecial(const Tip& tip) {
  const Ref<pet_info> pet = GetPetInfoByPetId(tip.arg1);
  return pet && HasItemsFor(GetPetFightSpecialByPetIdAndSpecialLevel(tip.arg1, pet->battle_special_level + 1));
}

}  // namespace

Conditions PetConditions() {
  return {
      {TIPS_PET_COMBINE, {{GATE(PET)}, CanCombine}},
      {TIPS_PET_STAR, {{GATE(PET)}, CanStarUp}},
      {TIPS_PET_ADVENTREUE_DONE, {{GATE(PET), GATE(PET_ADVENTURE)}, IsAdventureDone}},
      {TIPS_PET_AWAKEN, {{GATE(PET), GATE(PET_AWAKEN)}, CanAwaken}},
      {TIPS_PET_SLOT, {{GATE(PET)}, CanFillSlot}},
      {TIPS_PET_FIGHTSKILL_LEVEL, {{GATE(PET)}, CanLevelUpFightSkill}},
      {TIPS_PET_POTENTIAL_LEVEL, {{GATE(PET)}, CanLevelUpPotential}},
      {TIPS_PET_SPECIAL_LEVELUP, {{GATE(PET)}, CanLevelUpSpecial}},
  };
}

}  // namespace tavu::tips
