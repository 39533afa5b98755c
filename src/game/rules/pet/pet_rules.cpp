/*
 * Answers what a pet's stars have opened and which rows its skills, potentials and traits stand
 * for. The star steps drive the slots: each slot family has its own column in the star upgrade
 * table, and a step opens a slot by naming it there. Unlocked, Opening and SlotOf take that column
 * as a pointer to member, so the same logic serves the four families. The slot results start from
 * the player's own pet, found by GetPetInfoByPetId, and from its kind's row, and are empty if
 * either is missing.
 */
#include "game/rules/pet/pet_rules.h"

#include <algorithm>
#include <optional>

#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/wire/system_unlock.h"
#include "game/player/system_unlock_manager.h"
#include "game/rules/pet/attributes.h"
#include "shell/time_manager.h"

namespace tavu::UIFeaturePet {

namespace {

const PrototypeStorage& Tables() { return PrototypeStorage::Instance(); }

/// `opens` is the column in which a star step names a slot of this family.
bool Unlocked(int pet_star_upgrade_config::* opens, int star, int slot) {
  // Steps already passed count too, so a slot stays open as the star rises. If steps 3 and 8 name
  // slot 2, it is locked at star 2 and open from star 3 on.
  return Tables().dict_pet_star_upgrade_config.Find(
             [&](const pet_star_upgrade_config& step) { return step.id <= star && step.*opens == slot; }) != nullptr;
}

// The pet's star plays no part here, so a locked slot can still show which step will open it.
Ref<pet_star_upgrade_config> Opening(int pet_star_upgrade_config::* opens, int slot) {
  return Tables().dict_pet_star_upgrade_config.Find(opens, slot);
}

// Both lookups must use the same column, or the lock and the step shown would belong to different
// families. A slot that no step names is locked and has a null unLockcf.
PetSlotResult SlotOf(const pet_info& pet, int pet_star_upgrade_config::* opens, int slot) {
  return {.Locked = !Unlocked(opens, pet.star, slot),
          .SlotId = slot,
          .PetId = pet.pet_id,
          .unLockcf = Opening(opens, slot)};
}

// Zeros are kept, so the skill of a slot is at index slot - 1.
std::vector<int> SkillIds(const pet_config& kind) { return {kind.skill_1_id, kind.skill_2_id, kind.skill_3_id}; }

}  // namespace

Ref<pet_info> GetPetInfoByPetId(int petId) {
  // Every card asks for its pet several times.
  thread_local FirstRowByKey<pet_info> own;
  // A lent pet yields no key, so it can't be taken for the player's own pet of the same kind.
  // Being thread_local, the lookup object isn't shared between threads.
  return own.Find(DataStorage::Instance().my_pet_info_arr, petId,
                  [](const pet_info& pet) { return pet.friend_id == 0 ? std::optional(pet.pet_id) : std::nullopt; });
}

Ref<pet_info> CheckSlotHavePet(int SlotIndex) {
  // Slot 0 stands for a pet that isn't placed, so callers should ask for slots from 1; 0 would
  // match an own pet without a slot.
  return DataStorage::Instance().my_pet_info_arr.Find(
      [&](const pet_info& pet) { return pet.friend_id == 0 && pet.slot == SlotIndex; });
}

int GetPetPieceCombineCount(int petId) {
  // Rows asking for one piece or fewer are passed over, so such a pet counts as one that can't be
  // made.
  const auto piece = Tables().dict_pet_piece_config.Find(
      [&](const pet_piece_config& row) { return row.pet_id == petId && row.piece_count > 1; });
  return piece ? piece->piece_count : 0;
}

Ref<pet_star_upgrade_config> GetPetUpStarUpgradeConfig(int id) { return Tables().dict_pet_star_upgrade_config.Get(id); }

Ref<pet_awaken_upgrade_config> GetPetAwakenUpgradeConfig(int awaken, int petid) {
  return Tables().dict_pet_awaken_upgrade_config.Find(
      [&](const pet_awaken_upgrade_config& row) { return row.awaken == awaken && row.pet_id == petid; });
}

bool CheckPetCanWakeUp(int petid) {
  if (SystemUnlockManager::IsLocked(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PET_AWAKEN)) return false;
  thread_local FirstRowByKey<pet_awaken_upgrade_config> kinds;
  return kinds.Find(Tables().dict_pet_awaken_upgrade_config.AllRows(), petid,
                    [](const pet_awaken_upgrade_config& row) { return std::optional(row.pet_id); }) != nullptr;
}

bool CheckAdventureHaveFinished(const pet_adventure_info& adventure) {
  // An adventure that hasn't begun is unfinished, and an empty start time never reaches the
  // parser.
  if (adventure.started < 1 || adventure.start_time.empty()) return false;
  const TimeSpan elapsed = TimeManager::Now() - TimeManager::ParseTime(adventure.start_time);
  // Compared in minutes: with a duration of 30, it is unfinished after 29 minutes 59 seconds and
  // finished at 30 minutes.
  return elapsed.Ticks() / TimeSpan::kTicksPerMinute >= adventure.final_duration;
}

Ref<pet_special_config> GetPetFightSpecialSpecialIdAndSpecialLevel(int id, int Level) {
  return Tables().dict_pet_special_config.Find(
      [&](const pet_special_config& row) { return row.skill_id == id && row.skill_level == Level; });
}

Ref<pet_special_config> GetPetFightSpecialByPetIdAndSpecialLevel(int pet_id, int Level) {
  const Ref<pet_config> kind = Tables().dict_pet_config.Get(pet_id);
  if (!kind) return nullptr;
  const Ref<pet_info> pet = GetPetInfoByPetId(pet_id);
  // A kind that the player doesn't own is treated as having big star 0. The level is the caller's
  // and isn't read from the pet.
  return GetPetFightSpecialSpecialIdAndSpecialLevel(GetCurrentSpecialId(*kind, pet ? pet->big_star : 0), Level);
}

Ref<pet_battle_skill_config> GetFightSkillConfigBySkillIdAndLevel(int skillId, int level) {
  return Tables().dict_pet_battle_skill_config.Find(
      [&](const pet_battle_skill_config& row) { return row.skill_id == skillId && row.skill_level == level; });
}

Ref<pet_battle_buff_config> GetPetBattleBuffConfigByBuffIdAndLevel(int buffid, int level) {
  return Tables().dict_pet_battle_buff_config.Find(
      [&](const pet_battle_buff_config& row) { return row.buff_id == buffid && row.buff_level == level; });
}

std::vector<PetFightSkillResult> GetPetFightSkillResult(int petid) {
  const Ref<pet_info> pet = GetPetInfoByPetId(petid);
  const Ref<pet_config> kind = Tables().dict_pet_config.Get(petid);
  std::vector<PetFightSkillResult> slots;
  if (!pet || !kind) return slots;
  const auto add = [&](int slotId, int skill, int level) {
    // An absent skill gives no entry, but later ones keep their slot numbers: a kind with just
    // skills 1 and 3 yields SlotId 1 and 3. Go by SlotId, not by the position in the list.
    if (skill == 0) return;
    const PetSlotResult slot = SlotOf(*pet, &pet_star_upgrade_config::add_battle_skill, slotId);
    // A locked slot ignores the pet's stored level and previews level 1. The row may be null if
    // the table lacks that skill and level.
    slots.push_back({slot, GetFightSkillConfigBySkillIdAndLevel(skill, slot.Locked ? 1 : level)});
  };
  add(1, kind->skill_1_id, pet->battle_skill_1_level);
  add(2, kind->skill_2_id, pet->battle_skill_2_level);
  add(3, kind->skill_3_id, pet->battle_skill_3_level);
  return slots;
}

std::vector<PetPotentialResult> GetPetPotentialResult(int petid) {
  const Ref<pet_info> pet = GetPetInfoByPetId(petid);
  const Ref<pet_config> kind = Tables().dict_pet_config.Get(petid);
  if (!pet || !kind) return {};
  const auto potential = [&](int slotId, int innate, int buff, int level) {
    const PetSlotResult slot = SlotOf(*pet, &pet_star_upgrade_config::add_battle_buff, slotId);
    // Locked and open slots draw on different sources: a locked one previews the kind's own buff
    // at level 1, an open one shows the buff stored on the pet at the level of that slot. Mixing
    // the two would show a buff at a level that isn't its own.
    return PetPotentialResult{
        slot, GetPetBattleBuffConfigByBuffIdAndLevel(slot.Locked ? innate : buff, slot.Locked ? 1 : level)};
  };
  return {potential(1, kind->battle_buff_1, pet->battle_buff_1, pet->battle_buff_slot_1_level),
          potential(2, kind->battle_buff_2, pet->battle_buff_2, pet->battle_buff_slot_2_level)};
}

}  // namespace tavu::UIFeaturePet

namespace tavu::UIFeaturePet {

// The four checks differ just in the column they pass, and slot numbers are separate in each
// family: slot 1 may be open for fight skills and locked for potentials.
bool CheckFightSkillUnLocked(int totalstarid, int slot) {
  return Unlocked(&pet_star_upgrade_config::add_battle_skill, totalstarid, slot);
}
bool CheckPotentialUnLocked(int totalstarid, int slot) {
  return Unlocked(&pet_star_upgrade_config::add_battle_buff, totalstarid, slot);
}
bool CheckSeekAttrUnLocked(int totalstarid, int slot) {
  return Unlocked(&pet_star_upgrade_config::add_adventure_attrib, totalstarid, slot);
}
bool CheckSeekSkillUnLocked(int totalstarid, int slot) {
  return Unlocked(&pet_star_upgrade_config::add_adventure_skill, totalstarid, slot);
}
// These four return null if no star step names the slot in their family's column.
Ref<pet_star_upgrade_config> GetUnLockedFightSkillPetStarUpGradeConfig(int slot) {
  return Opening(&pet_star_upgrade_config::add_battle_skill, slot);
}
Ref<pet_star_upgrade_config> GetUnLockedPotentialPetStarUpGradeConfig(int slot) {
  return Opening(&pet_star_upgrade_config::add_battle_buff, slot);
}
Ref<pet_star_upgrade_config> GetUnLockedSeekAttrPetStarUpGradeConfig(int slot) {
  return Opening(&pet_star_upgrade_config::add_adventure_attrib, slot);
}
Ref<pet_star_upgrade_config> GetUnLockedSeekSkillPetStarUpGradeConfig(int slot) {
  return Opening(&pet_star_upgrade_config::add_adventure_skill, slot);
}

std::vector<PetSeekAttrResult> GetPetSeekAttrResult(int petid) {
  const Ref<pet_info> pet = GetPetInfoByPetId(petid);
  // The kind's row is needed only to exist; the traits themselves come from the pet.
  if (!pet || !Tables().dict_pet_config.Get(petid)) return {};
  std::vector<PetSeekAttrResult> slots;
  const int traits[] = {pet->adventure_attrib_1, pet->adventure_attrib_2, pet->adventure_attrib_3};
  for (int slot = 1; slot <= 3; ++slot) {
    const PetSlotResult result = SlotOf(*pet, &pet_star_upgrade_config::add_adventure_attrib, slot);
    // The trait is withheld while the slot is locked, even if the pet's record holds an id for it.
    // Slots count from 1 and the array from 0.
    slots.push_back({result, result.Locked ? nullptr : GetAdventureAttribConfigByAttrId(traits[slot - 1])});
  }
  return slots;
}

std::vector<PetSeekSkillResult> GetPetSeekSkillResult(int petid) {
  const Ref<pet_info> pet = GetPetInfoByPetId(petid);
  if (!pet || !Tables().dict_pet_config.Get(petid)) return {};
  std::vector<PetSeekSkillResult> slots;
  const int traits[] = {pet->adventure_skill_1, pet->adventure_skill_2};
  for (int slot = 1; slot <= 2; ++slot) {
    const PetSlotResult result = SlotOf(*pet, &pet_star_upgrade_config::add_adventure_skill, slot);
    slots.push_back({result, result.Locked ? nullptr : Tables().dict_pet_adventure_skill_config.Get(traits[slot - 1])});
  }
  return slots;
}

std::vector<Ref<pet_battle_skill_config>> GetPetFightSkill(int petid) {
  const Ref<pet_config> kind = Tables().dict_pet_config.Get(petid);
  std::vector<Ref<pet_battle_skill_config>> skills;
  if (!kind) return skills;
  // Skills without a row at level 1 drop out, so the position in the result doesn't tell the slot.
  for (const int skill : SkillIds(*kind)) {
    if (const Ref<pet_battle_skill_config> row = GetFightSkillConfigBySkillIdAndLevel(skill, 1)) skills.push_back(row);
  }
  return skills;
}

std::vector<Ref<pet_battle_skill_config>> GetPetUnLockedFightSkill(int petid) {
  std::vector<Ref<pet_battle_skill_config>> skills;
  for (const PetFightSkillResult& slot : GetPetFightSkillResult(petid)) {
    // A locked slot also carries a row, its level 1 preview, so testing the row alone would let
    // locked skills through.
    if (!slot.Locked && slot.Fightskill) skills.push_back(slot.Fightskill);
  }
  return skills;
}

std::vector<Ref<pet_battle_skill_config>> GetPetSkillsByPetidAndPetStar(int petid, int star) {
  const Ref<pet_config> kind = Tables().dict_pet_config.Get(petid);
  std::vector<Ref<pet_battle_skill_config>> skills;
  if (!kind) return skills;
  const std::vector<int> ids = SkillIds(*kind);
  for (int slot = 1; slot <= 3; ++slot) {
    // The level is the number of steps up to this star that name the slot. If steps 2, 5 and 9
    // name slot 1, star 6 gives level 2, and star 1 gives level 0, which means that the slot is
    // still locked.
    const int level = static_cast<int>(std::ranges::count_if(
        Tables().dict_pet_star_upgrade_config,
        [&](const Ref<pet_star_upgrade_config>& step) { return step->id <= star && step->add_battle_skill == slot; }));
    if (level == 0) continue;
    if (const Ref<pet_battle_skill_config> row = GetFightSkillConfigBySkillIdAndLevel(ids[slot - 1], level)) {
      skills.push_back(row);
    }
  }
  return skills;
}

bool CheckPetHaveMastSkill(int petId) {
  const Ref<pet_config> kind = Tables().dict_pet_config.Get(petId);
  return kind && kind->master_skill_id != 0;
}

std::string GetLearnPetPotentialCost() {
  const Ref<pet_battle_buff_config> first =
      Tables().dict_pet_battle_buff_config.Find(&pet_battle_buff_config::buff_level, 1);
  // An empty string means that the table has no row of level 1.
  return first ? first->cost : std::string();
}

std::vector<Ref<pet_battle_buff_config>> GetAllPotentialLst(int level) {
  std::vector<Ref<pet_battle_buff_config>> rows;
  for (const Ref<pet_battle_buff_config>& row : Tables().dict_pet_battle_buff_config) {
    if (row->buff_level == level) rows.push_back(row);
  }
  return rows;
}

Ref<pet_adventure_attrib_config> GetAdventureAttribConfigByAttrId(int id) {
  return Tables().dict_pet_adventure_attrib_config.Get(id);
}

}  // namespace tavu::UIFeaturePet
