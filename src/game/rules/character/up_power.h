#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace tavu {

struct attrib_score_config;
struct stronger_jump_config;

/// How a score stands against the standard of the character's level, and the rows of the power-up guide.
namespace UIFeatureUpPower {

// A grade is the band of current / suggest: C below 0.5, B below 0.9, A below 1, S below 1.2, SS below 2, else SSS.

/// The band's lower bound: 0, 0.5, 0.9, 1, 1.2 or 2.
float GetScoreLevelFloat(float suggest, float current);
/// The grade's word and letter, "Grade S".
std::string GetScoreLevelTxt(float suggest, float current);
std::string GetScoreLevelIcon(float suggest, float current);
/// The bar's look: below 0.5, below 0.9, or the rest.
std::string GetProInImg(float suggest, float current);

Ref<attrib_score_config> GetAttrScoreConfigByAttrModeAndLevel(int mode, int level);
/// The rated modules at the local player's level, the battle power as a whole left out.
std::vector<Ref<attrib_score_config>> GetAttribScoreConfig();
/// The battle power's row at the local player's level.
Ref<attrib_score_config> GetBattlePowerAttribScoreConfig();
/// A group's advice rows.
std::vector<Ref<stronger_jump_config>> GetStrongJumpConfigByType(int type);
/// A group's head row, whose `sub_module` is empty.
Ref<stronger_jump_config> GetFatherStrongJumpConfigByType(int type);

}  // namespace UIFeatureUpPower
}  // namespace tavu
