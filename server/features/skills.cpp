#include "server/core/features.h"

namespace tavu::server {
namespace {

// Both bags get the first skill of the profession in their first slot.
void AddStartingSkill(Request& request, Player player) {
  for (const Ref<skill_unlock_config>& row : request.tables.dict_skill_unlock_config) {
    if (row->career != player.Info().career || row->skill_level != 1 || row->unlock_level > 1) continue;
    skill_info& skill = player.FindOrAdd(&skill_info::skill_id, row->skill_id);
    skill.skill_level = skill.slot_id = skill.pvp_slot_id = 1;
    skill.rune_id = skill.pvp_rune_id = skill.rune_level = skill.pvp_rune_level = 0;
    return;
  }
}

}  // namespace

void RegisterSkills(Features& features) { features.on_new_character.push_back(AddStartingSkill); }

}  // namespace tavu::server
