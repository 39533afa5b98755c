/*
 * Writes one value into the part of a skill that a parameter points at. The type picks the kind of
 * target and the ids pick the node; the value then goes into a set of numbers of that target, in
 * which a name or a position selects the one to change. Input parameters skip that set and go
 * straight to the skill's behaviours.
 */
#include "game/skills/skill_parameter.h"

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "game/skills/behaviours/skill_behaviour.h"
#include "game/skills/skill.h"
#include "game/skills/skill_condition.h"
#include "game/skills/skill_level_scaler.h"

namespace tavu {

TAVU_REFLECT(SkillParameter, SkillComponent, ParamType, ComponentId, SubComponentId, ParamName, ParamId);

void SkillParameter::ApplyParam(const ParameterValue& value) {
  // The parent has to be set before this call, as `Skill::ApplyPatch` does for its temporary
  // parameter; the later steps use it unchecked.
  if (!ParentSkill()) return;
  Skill& skill = *ParentSkill();
  Ref<SkillComponent> target;
  switch (ParamType) {
    case SkillParameterType::Basic:
      return Apply(GameParameters::Of(skill), value);
    case SkillParameterType::Behaviour:
      return ApplyToBehaviours(skill, value);
    case SkillParameterType::Parameter:
      return skill.SetInputParam(ComponentId, value);
    case SkillParameterType::Condition:
      target = FindNodeById(skill.SkillConditions(), ComponentId);
      break;
    case SkillParameterType::LevelScaler:
      target = ComponentId == 0 ? FindNode<SkillLevelScaler>(skill.LevelScalers())
                                : FindNodeById(skill.LevelScalers(), ComponentId);
      break;
    case SkillParameterType::None:
      break;
  }
  if (target) ApplyToNode(*target, value);
}

void SkillParameter::ApplyToBehaviours(Skill& skill, const ParameterValue& value) {
  for (const Ref<SkillBehaviour>& behaviour : skill.SkillBehaviours()) {
    // A match at the top level ends the search, but one among the sub-behaviours does not, so subs
    // that share the id each get the value.
    if (behaviour->Id() == ComponentId) return ApplyToNode(*behaviour, value);
    for (const Ref<SkillBehaviour>& sub : behaviour->SubBehaviours) {
      if (sub->Id() == ComponentId) ApplyToNode(*sub, value);
    }
  }
}

void SkillParameter::ApplyToNode(SkillComponent& node, const ParameterValue& value) {
  GameParameters properties = GameParameters::Of(node, SubComponentId);
  // Positions count only the listed properties, but a name reaches every authored number.
  if (!ParamName.empty()) {
    const ObjectRef object(node);
    for (const FieldInfo& field : object.Type().Fields()) {
      // Fields of other types, such as strings, give null here and stay out of reach.
      if (float* real = object.Field(field).As<float>()) properties.Add(field.name, *real);
      if (int* whole = object.Field(field).As<int>()) properties.Add(field.name, *whole);
    }
  }
  Apply(std::move(properties), value);
}

void SkillParameter::Apply(GameParameters properties, const ParameterValue& value) {
  // A missing property passes silently. The log is for one that exists but was given something
  // other than a number.
  const bool isKnown = properties.Set(properties.Resolve(ParamName, ParamId), value);
  if (isKnown && !NumberOf(value)) LogError("Skill Param Error {}", ParentSkill()->Id());
}

}  // namespace tavu
