/*
 * Implements the hints by which an AI decides whether to use a skill and on whom. They judge the
 * targets from `GetTargets` by number or by a stat, and read the cast range and current target
 * from the parent skill, which must therefore be set.
 */
#include "game/skills/skill_ai.h"

#include <algorithm>

#include "engine/core/reflect.h"
#include "engine/scene/scene_object.h"
#include "game/actors/actor.h"
#include "game/character/character.h"
#include "game/skills/skill.h"
#include "game/skills/skill_calculator.h"
#include "game/skills/value_source.h"

namespace tavu {

TAVU_REFLECT(SkillAI, SkillComponent);
TAVU_REFLECT(SkillAITargetCount, SkillAI, Compare, CompareValue);
TAVU_REFLECT(SkillAIStat, SkillAI, StatType, StatValueType, Compare, CompareValue);
TAVU_REFLECT(SkillAISequence, SkillAI, Priority, PrepareTime);

bool SkillAI::IsTargetValid(Handle<Actor> actor) {
  return actor && actor->Object().ActiveSelf() && actor->Chara() && !actor->Chara()->IsDead();
}

bool SkillAI::IsTargetInAttackRange(const Actor& actor, const Actor& target) const {
  return Distance(actor.Position(), target.Position()) < ParentSkill()->CastRange();
}

bool SkillAITargetCount::IsValid() {
  const std::size_t count = GetTargets().size();
  // No targets fails outright, so a comparison such as "fewer than 3" does not pass on a count of
  // 0.
  return count > 0 && SkillCalculator::CompareValue(Compare, static_cast<float>(count), CompareValue);
}

Ref<Character> SkillAIStat::GetPreferTarget() {
  if (!PicksTarget()) return nullptr;
  // Every comparison other than `Min` that gets here is taken as `Max`.
  const SortOrder order = Compare == CompareType::Min ? SortOrder::Min : SortOrder::Max;
  return GetTargetByStat(GetTargets(), StatType, order, StatValueType);
}

bool SkillAIStat::IsValid() {
  if (PicksTarget()) {
    const Ref<Character> preferred = GetPreferTarget();
    // Passes only if the skill is already aimed at the preferred character.
    return preferred && preferred == ParentSkill()->CastTarget();
  }
  return std::ranges::any_of(GetTargets(), [this](const Ref<Character>& target) {
    // One matching target is enough. A target without the stat is compared as 0, and an empty list
    // fails.
    return SkillCalculator::CompareValue(Compare, ReadStat(*target, StatType, StatValueType).value_or(0), CompareValue);
  });
}

}  // namespace tavu
