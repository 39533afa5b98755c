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
  if (target) Apply(GameParameters::Of(*target), value);
}

void SkillParameter::ApplyToBehaviours(Skill& skill, const ParameterValue& value) {
  for (const Ref<SkillBehaviour>& behaviour : skill.SkillBehaviours()) {
    if (behaviour->Id() == ComponentId) return Apply(GameParameters::Of(*behaviour, SubComponentId), value);
    for (const Ref<SkillBehaviour>& sub : behaviour->SubBehaviours) {
      if (sub->Id() == ComponentId) Apply(GameParameters::Of(*sub, SubComponentId), value);
    }
  }
}

void SkillParameter::Apply(GameParameters properties, const ParameterValue& value) {
  const bool isKnown = properties.Set(properties.Resolve(ParamName, ParamId), value);
  if (isKnown && !NumberOf(value)) LogError("Skill Param Error {}", ParentSkill()->Id());
}

}  // namespace tavu
