#pragma once

#include <string_view>

namespace tavu {

// The skill screens' shared parameters: the mode (0 for adventure, 1 against players), each mode's selected slot,
// the skill of each slot, the selected skill and the skill whose level-up is on its way.
namespace CharaSkillKeys {

inline constexpr std::string_view kMode = "CharaSkill_CurrentSkillMode";
inline constexpr std::string_view kPveSelectedSlot = "CharaSkill_Current_PVESelectedSkillSlot";
inline constexpr std::string_view kPvpSelectedSlot = "CharaSkill_Current_PVPSelectedSkillSlot";
inline constexpr std::string_view kPveSlots[] = {"CharaSkill_PVEFirstSkill", "CharaSkill_PVESecondSkill",
                                                 "CharaSkill_PVEThirdSkill"};
inline constexpr std::string_view kPvpSlots[] = {"CharaSkill_PVPFirstSkill", "CharaSkill_PVPSecondSkill",
                                                 "CharaSkill_PVPThirdSkill"};
inline constexpr std::string_view kSelectedSkill = "CharaSkill_Current_SelectedSkill";
inline constexpr std::string_view kReadNewKey = "CharaSkill_SkillReadNewKey";
inline constexpr std::string_view kLearning = "CharaSkill_LearnSkill_Skill";

}  // namespace CharaSkillKeys

/// The red dot of a skill that can be learnt.
inline constexpr int kSkillTip = 8;

}  // namespace tavu
