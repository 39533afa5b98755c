/*
 * Answers, with one test per condition type, whether a buff may start or a behaviour may act. The
 * base `CheckCondition` calls the type's `Holds` and inverts the answer where `Not` is set. Some
 * tests look only at the target, while others read the parent buff's id, saved value or last hit,
 * so those need a node whose parent has been set.
 */
#include "game/buffs/buff_condition.h"

#include "engine/core/reflect.h"
#include "game/buffs/buff_container.h"
#include "game/character/character.h"
#include "game/character/character_states.h"
#include "game/skills/cool_down.h"
#include "game/skills/skill.h"
#include "game/skills/skill_calculator.h"
#include "game/skills/value_source.h"

namespace tavu {

TAVU_REFLECT(BuffCondition, BuffComponent, Not, TargetType);
TAVU_REFLECT(BuffCoolDown, BuffCondition, CoolDownId);
TAVU_REFLECT(BuffSaveValueCondition, BuffCondition, Compare, CompareValue);
TAVU_REFLECT(DamageTypeCondition, BuffCondition, DamageSourceType, DamageType);
TAVU_REFLECT(BuffStatCondition, BuffCondition, StatType, StatValueType, Compare, CompareValue);
TAVU_REFLECT(BuffCharaStateCondition, BuffCondition, CharaState);
TAVU_REFLECT(BuffConditionRace, BuffCondition, Race);
TAVU_REFLECT(BuffConditionStack, BuffCondition, Stack);
TAVU_REFLECT(BuffConditionHasBuff, BuffCondition, BuffId);
TAVU_REFLECT(BuffConditionTargetCheck, BuffCondition, CheckType, CheckValue);

bool BuffCoolDown::Holds(Character& target) const {
  // With `CoolDownId` 0 on a buff of id 12, cooldown 12 is looked up.
  return !target.CoolDowns().GetCoolDown(CoolDownType::Buff, CoolDownId != 0 ? CoolDownId : ParentBuff()->Id());
}

bool BuffSaveValueCondition::Holds(Character&) const {
  return SkillCalculator::CompareValue(Compare, static_cast<float>(ParentBuff()->SavedValue()), CompareValue);
}

bool DamageTypeCondition::Holds(Character&) const {
  const Ref<SkillResult>& result = ParentBuff()->lastSkillResultCopy.Result;
  // Before the first hit, or after a result that isn't a hit, the answer is true, which `Not`
  // turns into a refusal.
  if (!result || result->ResultType != SkillResultType::Hit) return true;
  if (DamageType != SkillDamageType::None && result->FinalDamage->DamageType != DamageType) return false;
  switch (DamageSourceType) {
    case SkillType::NormalAttck:
    case SkillType::CastSkill:
      // A hit that carries no skill passes; otherwise the skill's type must match.
      return !result->skill || result->skill->Type() == DamageSourceType;
    case SkillType::Buff:
      return static_cast<bool>(result->buff);
    default:
      return true;
  }
}

bool BuffStatCondition::Holds(Character& target) const {
  return SkillCalculator::CompareValue(Compare, ReadStatAsAsked(target, StatType, StatValueType), CompareValue);
}

bool BuffCharaStateCondition::Holds(Character& target) const { return target.CharaStates().HasState(CharaState); }

bool BuffConditionRace::Holds(Character& target) const { return target.Race == Race; }

bool BuffConditionStack::Holds(Character& target) const {
  // Counts the buffs of this id in list order up to this one, ended ones included. If the list
  // holds ids 7, 9 and 7 and this buff is the last, its position is 2, so `Stack` 2 holds. A buff
  // that isn't listed gets false.
  int position = 0;
  for (const Ref<Buff>& buff : target.Buffs().Buffs()) {
    if (buff->Id() == ParentBuff()->Id()) ++position;
    if (buff == ParentBuff()) return position == Stack;
  }
  return false;
}

bool BuffConditionHasBuff::Holds(Character& target) const { return static_cast<bool>(target.Buffs().GetBuff(BuffId)); }

bool BuffConditionTargetCheck::Holds(Character& target) const {
  return PassesTargetCheck(target, CheckType, CheckValue);
}

}  // namespace tavu
