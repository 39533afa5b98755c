#include "game/rules/pet/pet_rules.h"

#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "game/player/system_unlock_ids.h"
#include "game/player/system_unlock_manager.h"
#include "game/rules/pet/attributes.h"
#include "shell/time_manager.h"

namespace tavu::UIFeaturePet {

namespace {

const PrototypeStorage& Tables() { return PrototypeStorage::Instance(); }

/// `opens` is the column in which a star step names a slot of this family.
PetSlotResult SlotOf(const pet_info& pet, int pet_star_upgrade_config::* opens, int slot) {
  const auto& steps = Tables().dict_pet_star_upgrade_config;
  const auto reached = [&](const pet_star_upgrade_config& step) { return step.id <= pet.star && step.*opens == slot; };
  return {.Locked = !steps.Find(reached), .SlotId = slot, .PetId = pet.pet_id, .unLockcf = steps.Find(opens, slot)};
}

}  // namespace

Ref<pet_info> GetOwnPet(int petId) {
  return DataStorage::Instance().my_pet_info_arr.Find(
      [&](const pet_info& pet) { return pet.friend_id == 0 && pet.pet_id == petId; });
}

Ref<pet_info> CheckSlotHavePet(int SlotIndex) {
  return DataStorage::Instance().my_pet_info_arr.Find(
      [&](const pet_info& pet) { return pet.friend_id == 0 && pet.slot == SlotIndex; });
}

int GetPetPieceCombineCount(int petId) {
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
  return Tables().dict_pet_awaken_upgrade_config.Find(&pet_awaken_upgrade_config::pet_id, petid) != nullptr;
}

bool CheckAdventureHaveFinished(const pet_adventure_info& adventure) {
  if (adventure.started < 1 || adventure.start_time.empty()) return false;
  const TimeSpan elapsed = TimeManager::Now() - TimeManager::ParseTime(adventure.start_time);
  return elapsed.Ticks() / TimeSpan::kTicksPerMinute >= adventure.final_duration;
}

Ref<pet_special_config> GetPetFightSpecialSpecialIdAndSpecialLevel(int id, int Level) {
  return Tables().dict_pet_special_config.Find(
      [&](const pet_special_config& row) { return row.skill_id == id && row.skill_level == Level; });
}

Ref<pet_special_config> GetPetFightSpecialByPetIdAndSpecialLevel(int pet_id, int Level) {
  const Ref<pet_config> kind = Tables().dict_pet_config.Get(pet_id);
  if (!kind) return nullptr;
  const Ref<pet_info> pet = GetOwnPet(pet_id);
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
  const Ref<pet_info> pet = GetOwnPet(petid);
  const Ref<pet_config> kind = Tables().dict_pet_config.Get(petid);
  std::vector<PetFightSkillResult> slots;
  if (!pet || !kind) return slots;
  const auto add = [&](int slotId, int skill, int level) {
    if (skill == 0) return;
    const PetSlotResult slot = SlotOf(*pet, &pet_star_upgrade_config::add_battle_skill, slotId);
    slots.push_back({slot, GetFightSkillConfigBySkillIdAndLevel(skill, slot.Locked ? 1 : level)});
  };
  add(1, kind->skill_1_id, pet->battle_skill_1_level);
  add(2, kind->skill_2_id, pet->battle_skill_2_level);
  add(3, kind->skill_3_id, pet->battle_skill_3_level);
  return slots;
}

std::vector<PetPotentialResult> GetPetPotentialResult(int petid) {
  const Ref<pet_info> pet = GetOwnPet(petid);
  const Ref<pet_config> kind = Tables().dict_pet_config.Get(petid);
  if (!pet || !kind) return {};
  const auto potential = [&](int slotId, int innate, int buff, int level) {
    const PetSlotResult slot = SlotOf(*pet, &pet_star_upgrade_config::add_battle_buff, slotId);
    return PetPotentialResult{
        slot, GetPetBattleBuffConfigByBuffIdAndLevel(slot.Locked ? innate : buff, slot.Locked ? 1 : level)};
  };
  return {potential(1, kind->battle_buff_1, pet->battle_buff_1, pet->battle_buff_slot_1_level),
          potential(2, kind->battle_buff_2, pet->battle_buff_2, pet->battle_buff_slot_2_level)};
}

}  // namespace tavu::UIFeaturePet
