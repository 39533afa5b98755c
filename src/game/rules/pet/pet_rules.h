#pragma once

#include <string>
#include <vector>

#include "data/wire/pet_items.h"
#include "engine/core/ref.h"

namespace tavu {

struct pet_adventure_attrib_config;
struct pet_adventure_info;
struct pet_adventure_skill_config;
struct pet_awaken_upgrade_config;
struct pet_battle_buff_config;
struct pet_battle_skill_config;
struct pet_info;
struct pet_special_config;
struct pet_star_upgrade_config;

namespace UIFeaturePet {

using ::tavu::kPieceItemBase;
using ::tavu::kUniversalPieceItemBase;

/// The player's own pet of that kind: not one that a friend has lent.
Ref<pet_info> GetPetInfoByPetId(int petId);
/// The own pet in that slot, if any.
Ref<pet_info> CheckSlotHavePet(int SlotIndex);
/// The pieces that make the pet; 0 if it can't be made.
int GetPetPieceCombineCount(int petId);
Ref<pet_star_upgrade_config> GetPetUpStarUpgradeConfig(int id);
Ref<pet_awaken_upgrade_config> GetPetAwakenUpgradeConfig(int awaken, int petid);
/// Awakening is open and the kind has awakening steps.
bool CheckPetCanWakeUp(int petid);
bool CheckAdventureHaveFinished(const pet_adventure_info& adventure);

Ref<pet_special_config> GetPetFightSpecialSpecialIdAndSpecialLevel(int id, int Level);
/// The special that the big star of the player's own pet has reached.
Ref<pet_special_config> GetPetFightSpecialByPetIdAndSpecialLevel(int pet_id, int Level);
Ref<pet_battle_skill_config> GetFightSkillConfigBySkillIdAndLevel(int skillId, int level);
Ref<pet_battle_buff_config> GetPetBattleBuffConfigByBuffIdAndLevel(int buffid, int level);

/// One of the slots that a pet's stars open. A locked one shows its row at level 1.
struct PetSlotResult {
  bool Locked = true;
  /// From 1.
  int SlotId = 0;
  int PetId = 0;
  /// The star step that opens it.
  Ref<pet_star_upgrade_config> unLockcf;
};
struct PetFightSkillResult : PetSlotResult {
  Ref<pet_battle_skill_config> Fightskill;
};
struct PetPotentialResult : PetSlotResult {
  Ref<pet_battle_buff_config> Potentialcf;
};
/// A basic attribute of a pet's card: its score's icon, name and value.
struct PetBasicAttrResult {
  std::string ScoreLevelIcon;
  std::string AttrName;
  float AttrValue = 0;
};
/// An open slot's trait; empty for a locked slot, and for an open one that holds none.
struct PetSeekAttrResult : PetSlotResult {
  Ref<pet_adventure_attrib_config> advsttrcf;
};
struct PetSeekSkillResult : PetSlotResult {
  Ref<pet_adventure_skill_config> advskillcf;
};

// Each family's slot is open once the pet has passed a star step that names it: `totalstarid` is the pet's `star`.
bool CheckFightSkillUnLocked(int totalstarid, int slot);
bool CheckPotentialUnLocked(int totalstarid, int slot);
bool CheckSeekAttrUnLocked(int totalstarid, int slot);
bool CheckSeekSkillUnLocked(int totalstarid, int slot);
/// The first star step that opens the slot.
Ref<pet_star_upgrade_config> GetUnLockedFightSkillPetStarUpGradeConfig(int slot);
Ref<pet_star_upgrade_config> GetUnLockedPotentialPetStarUpGradeConfig(int slot);
Ref<pet_star_upgrade_config> GetUnLockedSeekAttrPetStarUpGradeConfig(int slot);
Ref<pet_star_upgrade_config> GetUnLockedSeekSkillPetStarUpGradeConfig(int slot);

// All are empty for a pet that the player doesn't own. Fight skills have a row for each skill the kind has; the others
// always have a row for each slot.
std::vector<PetFightSkillResult> GetPetFightSkillResult(int petid);
std::vector<PetPotentialResult> GetPetPotentialResult(int petid);
std::vector<PetSeekAttrResult> GetPetSeekAttrResult(int petid);
std::vector<PetSeekSkillResult> GetPetSeekSkillResult(int petid);

/// The kind's fight skills at level 1.
std::vector<Ref<pet_battle_skill_config>> GetPetFightSkill(int petid);
/// The own pet's open fight skills at their levels.
std::vector<Ref<pet_battle_skill_config>> GetPetUnLockedFightSkill(int petid);
/// The fight skills that a pet of the kind would have at that star step: a slot gains a level for each step naming it.
std::vector<Ref<pet_battle_skill_config>> GetPetSkillsByPetidAndPetStar(int petid, int star);
bool CheckPetHaveMastSkill(int petId);
/// The price of learning any potential: the cost of the first row of level 1.
std::string GetLearnPetPotentialCost();
/// Every potential's row of that level, in table order.
std::vector<Ref<pet_battle_buff_config>> GetAllPotentialLst(int level);
Ref<pet_adventure_attrib_config> GetAdventureAttribConfigByAttrId(int id);

}  // namespace UIFeaturePet
}  // namespace tavu
