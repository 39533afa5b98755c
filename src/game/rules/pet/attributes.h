#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace tavu {

struct pet_adventure_attrib_config;
struct pet_adventure_skill_config;
struct pet_attrib_config;
struct pet_config;
struct pet_info;
struct pet_self_attrib_config;
struct pet_special_config;
struct pet_star_buff_config;

namespace UIFeaturePet {

/// One special of a kind's track: `cf` is empty for a kind of one special whose row is missing.
struct pet_special_config_result {
  bool IsCurrent = false;
  Ref<pet_special_config> cf;
};

/// What a pet lends of its stat at that level, star step and rarity, rounded half to even.
float GetPetAttrValue(const pet_attrib_config& petAttrConfig, int level, float attrib_rate, int rare, float star_value);
/// The row of the stat that the kind lends.
Ref<pet_attrib_config> GetPetFightAttrByPetid(int petid);
/// "Attack+12" for each stat that the slotted own pets lend, summed, in the order first met.
std::vector<std::string> GetAllMyPetsFightAttr();
Ref<pet_self_attrib_config> GetPetSelfAttribConfigByModeId(int modeId);
std::string GetBasicAttrScoreIcon(float curr);

/// The id of the special that a big star has reached.
int GetCurrentSpecialId(const pet_config& kind, int bigStar);
/// The current special of this very record, so also of another player's pet.
Ref<pet_special_config> GetPetFightSpecialByPetInfo(const pet_info& pet);
/// The current specials of the slotted own pets, in store order.
std::vector<Ref<pet_special_config>> GetMyAllPetsFightSpecials();
/// Each special of the kind at that level, marked where the own pet's big star has reached it.
std::vector<pet_special_config_result> GetPetFightSpecialsByPetIdAndSpecialLevel(int pet_id, int Level);

/// Empty for a kind the player doesn't own. The traits are read from the own pet of the kind.
std::vector<Ref<pet_adventure_attrib_config>> GetPetAdventureAttrs(const pet_info& pet);
std::vector<Ref<pet_adventure_skill_config>> GetPetAdventureSkills(const pet_info& pet);
std::vector<Ref<pet_star_buff_config>> GetPetStarBuffConfigs();

}  // namespace UIFeaturePet
}  // namespace tavu
