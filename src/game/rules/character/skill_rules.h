#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace tavu {

class Skill;
struct skill_config;
struct skill_unlock_config;

/// What the skill and rune screens share: the unlock rows of a skill's levels, and the words of a rune.
namespace UIFeatureChara_Skill {

/// The id of the first row for that level, which names its tips ("8_" + id); -1 when there is none.
int GetSkillUnLockConfigId(int skillid, int level);
Ref<skill_unlock_config> GetSkillUnLockConfigBySkillIdAndLevel(int skillid, int level);
Ref<skill_config> GetSkillBySkillId(int SkillId);
/// Those above level 0, in order.
std::vector<Ref<Skill>> GetLearnedSkills(const std::vector<Ref<Skill>>& skills);
/// Those at level 0, by the character level that their level-up asks for, lowest first.
std::vector<Ref<Skill>> GetLockedSkills(const std::vector<Ref<Skill>>& skills);
/// The rune at the player's level plus `level_offset` (at level 1 for a negative offset), in its full words when
/// `detaile` is 1, else in its level-up words. Empty for an unknown rune.
std::string GenerateRuneDescription(int rune_id, int level_offset, int detaile);

}  // namespace UIFeatureChara_Skill

/// The skill ids below this are no player's.
inline constexpr int kFirstSkillId = 1000;

}  // namespace tavu
