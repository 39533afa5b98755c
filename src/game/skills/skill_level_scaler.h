#pragma once

#include <vector>

#include "game/skills/skill_component.h"

namespace tavu {

struct skill_parameter_config;

/// Turns a skill's level into a bonus to one of its properties.
class SkillLevelScaler : public SkillComponent {
  TAVU_REFLECTED(SkillLevelScaler);

  virtual float GetValue(int level) const = 0;
  /// At the level last given to `ScaleStat`.
  float Value() const { return GetValue(level_); }
  int Level() const { return level_; }
  void ScaleStat(int level) { level_ = level; }

  virtual void UpdateByPrototype(const skill_parameter_config& /*row*/) {}
  void Recycle() override;

  SkillPropertyType PropType = SkillPropertyType::None;
  /// The behaviour, or the buff parameter, that the bonus is for; 0 for the skill as a whole.
  int ComponentId = 0;

 private:
  int level_ = 0;
};

/// A fixed step for each level above the first.
class SkillLevelScalerRatio final : public SkillLevelScaler {
  TAVU_REFLECTED(SkillLevelScalerRatio);

  float GetValue(int level) const override;
  void DescribeParameters(GameParameters& parameters) override;

  float Ratio = 0;
};

/// One value for each level, and 0 beyond them.
class SkillLevelScalerData final : public SkillLevelScaler {
  TAVU_REFLECTED(SkillLevelScalerData);

  int LevelMax() const { return static_cast<int>(Datas.size()); }
  float GetValue(int level) const override;
  void UpdateByPrototype(const skill_parameter_config& row) override;

  std::vector<float> Datas;
};

}  // namespace tavu
