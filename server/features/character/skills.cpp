#include <algorithm>
#include <array>

#include "data/conditions/enum_condition_helper.h"
#include "server/core/features.h"
#include "server/features/common/characters.h"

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

bool IsOfProfession(Request& request, Player player, int skill_id) {
  return static_cast<bool>(request.tables.dict_skill_unlock_config.Find(
      [&](const skill_unlock_config& row) { return row.skill_id == skill_id && row.career == player.Info().career; }));
}

/// The slots that a level opens. The request names two more, which the client always sends empty: a skill there would
/// be cast by the character's rivals, whose skill sets have room for it.
constexpr std::size_t kOpeningSlots = 3;

/// Whether the character's level has opened one of the slots, counted from 0.
bool IsSlotOpen(const Request& request, Player player, std::size_t slot) {
  if (slot >= kOpeningSlots) return false;
  const Ref<skill_slot_unlock_setting>& setting = request.tables.s_skill_slot_unlock_setting;
  if (!setting) return true;
  const std::array<int, kOpeningSlots> levels{setting->skill_slot_1_unlock_level, setting->skill_slot_2_unlock_level,
                                              setting->skill_slot_3_unlock_level};
  return player.Info().level >= levels[slot];
}

/// Fills the skill slots of the PVE bag (type 0) or the PVP bag. A skill of the profession that isn't learnt yet leaves
/// its slot empty.
void UpdateSkillSlot(Request& request, int slot_1, int slot_2, int slot_3, int slot_4, int slot_5, int type) {
  const Player me = request.Me();
  const std::array ids{slot_1, slot_2, slot_3, slot_4, slot_5};
  int skill_info::* const slot_of = type == 0 ? &skill_info::slot_id : &skill_info::pvp_slot_id;
  for (const Ref<skill_info>& skill : me.Rows<skill_info>()) {
    if ((*skill).*slot_of > 0) (*skill).*slot_of = 0;
  }
  for (std::size_t slot = 0; slot < ids.size(); ++slot) {
    if (ids[slot] == 0) continue;
    Require(IsOfProfession(request, me, ids[slot]), "That skill is not of your profession.");
    Require(IsSlotOpen(request, me, slot), "This slot isn't open yet.");
    Require(std::ranges::count(ids, ids[slot]) == 1, "A skill can fill only one slot.");
    const Ref<skill_info> skill = me.Rows<skill_info>().Find(&skill_info::skill_id, ids[slot]);
    if (skill && skill->skill_level > 0) (*skill).*slot_of = static_cast<int>(slot) + 1;
  }
}

/// Raises a skill of the profession by one level, for the level's gold, once the character has the level and the
/// profession that it asks for.
void LearnSkill(Request& request, int skill_proto, int level) {
  const Player me = request.Me();
  const character_info& info = me.Info();
  const Ref<skill_unlock_config> row =
      Require(request.tables.dict_skill_unlock_config.Find([&](const skill_unlock_config& each) {
        return each.skill_id == skill_proto && each.skill_level == level && each.career == info.career;
      }),
              "That skill can't rise that far.");
  const Ref<skill_info> known = me.Rows<skill_info>().Find(&skill_info::skill_id, skill_proto);
  Require((known ? known->skill_level : 0) == level - 1, "That isn't the skill's next level.");
  Require(info.level >= row->unlock_level, "Your level is too low for that.");
  Require(info.reborn >= row->reborn, "You must be reborn before you learn that.");
  Require(info.profession % kProfessionsPerCareer >= row->profession % kProfessionsPerCareer,
          "Your profession can't learn that yet.");
  me.Pay(ENUM_CONDITION_GOLD, row->cost);
  if (known) {
    known->skill_level = level;
    return;
  }
  skill_info& skill = me.FindOrAdd(&skill_info::skill_id, skill_proto);
  skill.skill_level = level;
  skill.slot_id = skill.pvp_slot_id = skill.rune_id = skill.pvp_rune_id = skill.rune_level = skill.pvp_rune_level = 0;
}

/// A skill's first level comes by itself once the character has the level and the profession for it.
void GrantReachedSkills(Request& request, Player player) {
  const character_info& info = player.Info();
  for (const Ref<skill_unlock_config>& row : request.tables.dict_skill_unlock_config) {
    if (row->skill_level != 1 || row->career != info.career || row->unlock_level > info.level) continue;
    if (info.profession % kProfessionsPerCareer < row->profession % kProfessionsPerCareer) continue;
    if (row->reborn > info.reborn || player.Rows<skill_info>().Find(&skill_info::skill_id, row->skill_id)) continue;
    skill_info& skill = player.FindOrAdd(&skill_info::skill_id, row->skill_id);
    skill.skill_level = 1;
    skill.slot_id = skill.pvp_slot_id = skill.rune_id = skill.pvp_rune_id = skill.rune_level = skill.pvp_rune_level = 0;
  }
}

}  // namespace

void RegisterSkills(Features& features) {
  features.on_new_character.push_back(AddStartingSkill);
  features.On("UpdateSkillSlot", UpdateSkillSlot);
  features.On("LearnSkill", LearnSkill);
  features.on_enter.push_back(GrantReachedSkills);
  features.after_operation.push_back(GrantReachedSkills);
}

}  // namespace tavu::server
