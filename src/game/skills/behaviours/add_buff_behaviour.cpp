/*
 * Creates a separate buff for each target that doesn't resist, fills in its caster, owner,
 * duration and parameters, and only then hands it to the target's buff container. Values come from
 * this behaviour's settings and from the parent skill's level scalers.
 */
#include "game/skills/behaviours/add_buff_behaviour.h"

#include "engine/core/reflect.h"
#include "game/buffs/buff.h"
#include "game/buffs/buff_container.h"
#include "game/character/character.h"
#include "game/skills/skill.h"
#include "game/skills/skill_calculator.h"
#include "game/skills/skill_level_scaler.h"
#include "game/skills/skill_manager.h"

namespace tavu {

TAVU_REFLECT(AddBuffBehaviour, SkillBehaviour, BuffId, BuffDuration);

void AddBuffBehaviour::DescribeParameters(GameParameters& parameters) {
  parameters.Add("BuffId", BuffId);
  parameters.Add("BuffDuration", BuffDuration);
  SkillBehaviour::DescribeParameters(parameters);
}

void AddBuffBehaviour::PreloadAssets() {
  // This buff exists only to load its assets and reaches no character, so it is recycled at once.
  const Ref<Buff> buff = SkillManager::CreateBuff(BuffId);
  if (!buff) return;
  buff->PreloadAssets();
  buff->Recycle();
}

void AddBuffBehaviour::DoPerform() {
  SkillBehaviour::DoPerform();
  for (const Ref<Character>& target : GetTargets()) {
    if (IsResistedBy(target)) continue;
    const Ref<Buff> buff = SkillManager::CreateBuff(BuffId);
    if (!buff) continue;
    buff->SetCaster(Caster());
    buff->SetOwner(target);
    if (BuffDuration > 0) buff->Duration = BuffDuration;
    TuneByLevel(*buff);
    target->Buffs().AddBuff(buff);
  }
}

bool AddBuffBehaviour::IsResistedBy(const Ref<Character>& target) {
  // Without CanResist, or between characters of the same alignment, no roll is made and the buff
  // lands.
  if (!CanResist || target->ActorAlignment() == Caster()->ActorAlignment()) return false;
  SkillCalculator& calculator = SkillCalculator::Instance();
  // The calculator is a shared instance, so the source must be set before each roll. A false
  // result from StartCalculate means resisted.
  calculator.SourceBehaviour = this;
  return !calculator.StartCalculate(ParentSkill(), nullptr, target);
}

void AddBuffBehaviour::TuneByLevel(Buff& buff) const {
  const Skill& skill = *ParentSkill();
  if (InputParams.empty()) {
    if (const Ref<SkillLevelScaler> scaler = skill.GetScaler(SkillPropertyType::BuffParam)) {
      buff.AddParam(scaler->ComponentId, scaler->Value());
    }
  }
  for (const InputParameter& parameter : InputParams) {
    const float bonus = skill.GetLevelScalerValue(SkillPropertyType::BuffParam, parameter.ParamId);
    // Whole parameters stay whole: 10 with a bonus of 2.7 gives 12, while 10.0 gives 12.7.
    if (const int* whole = std::get_if<int>(&parameter.ParamValue)) {
      buff.SetParam(parameter.ParamId, TruncateToInt(bonus) + *whole);
    } else if (const float* number = std::get_if<float>(&parameter.ParamValue)) {
      buff.SetParam(parameter.ParamId, bonus + *number);
    }
  }
}

}  // namespace tavu
