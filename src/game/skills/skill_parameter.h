#pragma once

#include <string>

#include "game/skills/skill_component.h"

namespace tavu {

/// What a parameter sets: a property of the skill, a behaviour, a condition or a level scaler, or input parameters.
TAVU_ENUM(SkillParameterType, None, Basic, Behaviour, Condition, Parameter, LevelScaler);

/// A knob of a skill, numbered by its `Id`, that runes, pets' skill rows and patches turn.
class SkillParameter final : public SkillComponent {
  TAVU_REFLECTED(SkillParameter);

  /// Does nothing if the target or its property is missing.
  void ApplyParam(const ParameterValue& value);

  SkillParameterType ParamType = SkillParameterType::None;
  /// The id of the node or of the input parameters; 0 also stands for the first level scaler.
  int ComponentId = 0;
  /// Picks one of a damage's modifiers.
  int SubComponentId = 0;
  /// "CD" or "SkillDamage.BaseValue", say.
  std::string ParamName;
  /// Without a name, the property's position among its target's.
  int ParamId = 0;

 private:
  void ApplyToBehaviours(Skill& skill, const ParameterValue& value);
  void ApplyToNode(SkillComponent& node, const ParameterValue& value);
  void Apply(GameParameters properties, const ParameterValue& value);
};

}  // namespace tavu
