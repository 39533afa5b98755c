#pragma once

#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "game/buffs/buff_component.h"

namespace tavu {

class BuffBehaviour;
class BuffCondition;

/// What a parameter sets: a property of the buff, of behaviours or of a condition, or input parameters.
TAVU_ENUM(BuffParameterType, None, Basic, Behaviour, Condition, Parameter);

/// A knob of a buff, numbered by its `Id`, that levels, skills, pets, game modes and patches turn. Several may share a
/// number.
class BuffParameter final : public BuffComponent {
  TAVU_REFLECTED(BuffParameter);

  /// These two do nothing if the target or its property is missing.
  void ApplyParam(const ParameterValue& value);
  /// A condition takes an addition only once this parameter has set it.
  void AddParam(const ParameterValue& value);
  /// False if `ComponentId` should name one of these nodes and doesn't.
  bool HasTarget(const std::vector<Ref<BuffBehaviour>>& behaviours,
                 const std::vector<Ref<BuffCondition>>& conditions) const;
  void Recycle() override;

  BuffParameterType ParamType = BuffParameterType::Behaviour;
  /// The id of the node or of the input parameters.
  int ComponentId = 0;
  /// Picks one of a damage's modifiers.
  int SubComponentId = 0;
  /// "ModifyValue" or "SkillDamage.BaseValue", say.
  std::string ParamName;
  /// Without a name, the property's position among its target's.
  int ParamId = 0;

 private:
  std::vector<GameParameters> Targets() const;

  bool wasApplied_ = false;
};

}  // namespace tavu
