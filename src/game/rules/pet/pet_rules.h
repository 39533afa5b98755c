#pragma once

#include <vector>
#include "engine/core/ref.h"

namespace tavu {

struct pet_adventure_info;
struct pet_awaken_upgrade_config;
struct pet_battle_buff_config;
struct pet_battle_skill_config;
struct pet_info;
struct pet_special_config;
struct pet_star_upgrade_config;

namespace UIFeaturePet {

/// A pet's pieces are the item of this id plus the pet's; those that fit any pet of a rarity, of this id plus that.
inline constexpr int kPieceItemBase = 500000;
inline constexpr int kUniversalPieceItemBase = 391000;

/// The player's own pet of that kind: not one that a friend has lent.
Ref<pet_info> GetOwnPet(int petId);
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

// Both are empty for a pet that the player doesn't own.
std::vector<PetFightSkillResult> GetPetFightSkillResult(int petid);
std::vector<PetPotentialResult> GetPetPotentialResult(int petid);

}  // namespace UIFeaturePet
}  // namespace tavu
