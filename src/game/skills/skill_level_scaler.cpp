/*
 * Works out a skill's level bonuses from a fixed step or a table, counting levels from 1.
 */
#include "game/skills/skill_level_scaler.h"

#include "data/records/records.h"
#include "engine/core/reflect.h"

namespace tavu {

TAVU_REFLECT(SkillLevelScaler, SkillComponent, PropType, ComponentId);
TAVU_REFLECT(SkillLevelScalerRatio, SkillLevelScaler, Ratio);
TAVU_REFLECT(SkillLevelScalerData, SkillLevelScaler, Datas);

void SkillLevelScaler::Recycle() {
  // At level 0 both kinds give 0, so a reused scaler adds nothing until `ScaleStat`.
  level_ = 0;
  SkillComponent::Recycle();
}

// With a ratio of 5, level 1 gives 0 and level 3 gives 10.
float SkillLevelScalerRatio::GetValue(int level) const { return level < 1 ? 0 : static_cast<float>(level - 1) * Ratio; }

void SkillLevelScalerRatio::DescribeParameters(GameParameters& parameters) { parameters.Add("Ratio", Ratio); }

float SkillLevelScalerData::GetValue(int level) const {
  return level >= 1 && level <= LevelMax() ? Datas[level - 1] : 0;
}

void SkillLevelScalerData::UpdateByPrototype(const skill_parameter_config& row) {
  float value = 0;
  if (PropType == SkillPropertyType::DamageLinkValue) value = row.link_value;
  if (PropType == SkillPropertyType::CoolDown) value = row.cd;
  // Zero keeps the authored value, and the table never grows.
  if (value > 0 && row.level >= 1 && row.level <= LevelMax()) Datas[row.level - 1] = value;
}

}  // namespace tavu
