/*
 * Answers whether a skill may be cast or a behaviour performed: CheckCondition asks the type's
 * Holds and inverts it if `Not` is set. Most types read the current state of the caster, the skill
 * or its targets when asked, and so need a parent skill first. SkillConditionCalculation instead
 * listens for results from InitCondition until ShutDown, and either remembers a hit for a time or
 * performs its behaviour. Whether a condition sits under a behaviour also changes which cooldown
 * is checked.
 */
#include "game/skills/skill_condition.h"

#include <algorithm>

#include "engine/core/reflect.h"
#include "game/character/character.h"
#include "game/character/stats/character_stats.h"
#include "game/skills/behaviours/skill_behaviour.h"
#include "game/skills/cool_down.h"
#include "game/skills/skill.h"
#include "game/skills/skill_calculator.h"
#include "game/skills/value_source.h"
#include "shell/job.h"

namespace tavu {

TAVU_REFLECT(SkillCondition, SkillComponent, Not, Description);
TAVU_REFLECT(SkillConditionStats, SkillCondition, StatType, StatValueType, Compare, CompareValue);
TAVU_REFLECT(SkillConditionCooldown, SkillCondition);
TAVU_REFLECT(SkillConditionCost, SkillCondition, CostType, IsPercent, CostValue);
TAVU_REFLECT(SkillConditionRange, SkillCondition, Range);
TAVU_REFLECT(SkillConditionTarget, SkillCondition, TargetCount, Compare);
TAVU_REFLECT(SkillConditionCalculation, SkillCondition, ResultType, ResultSourceType, ActiveTime);
TAVU_REFLECT(SkillConditionRace, SkillCondition, Race);
TAVU_REFLECT(SkillConditionTargetCheck, SkillCondition, CheckType, CheckValue);

bool SkillConditionStats::Holds() {
  // A vital that gives no reading (read as None, or as a ratio of a maximum of 0) leaves the value where the last
  // target put it, so such a target only repeats that target's answer.
  float value = 0;
  // One matching target is enough, and without targets this is false, which `Not` turns into true.
  return std::ranges::any_of(GetTargets(), [&](const Ref<Character>& target) {
    if (!ActorStat::IsVital(StatType)) {
      value = ReadStat(*target, StatType, StatValueType).value_or(0);
    } else if (const Ref<ActorVital> vital = target->Stats().GetVital(StatType)) {
      const float maximum = vital->StatValue();
      if (StatValueType == ActorStatValueType::MaxValue) value = maximum;
      if (StatValueType == ActorStatValueType::CurrentValue) value = vital->CurrentValue();
      // The ratio is a fraction: 30 of 120 gives 0.25, so `CompareValue` has to be on that scale
      // too.
      if (StatValueType == ActorStatValueType::Ratio && maximum != 0) value = vital->CurrentValue() / maximum;
    }
    return SkillCalculator::CompareValue(Compare, value, CompareValue);
  });
}

bool SkillConditionCooldown::Holds() {
  const Skill& skill = *ParentSkill();
  const CoolDownCollection& running = Caster()->CoolDowns();
  // A behaviour has its own cooldown id, so it can be ready while the skill cools down, and the
  // other way round.
  if (IsUnderBehaviour()) return !running.GetCoolDown(CoolDownType::SkillBehaviour, skill.BehaviourCoolDownId());
  return skill.Type() == SkillType::NormalAttck ? !running.GetNormalAttackCD() : skill.CheckCoolDown();
}

float SkillConditionCost::Cost(float maximum) const {
  const auto value = static_cast<float>(CostValue);
  // With a `CostValue` of 15 and a maximum of 250, a percentage costs 37.5 and a flat cost 15.
  return IsPercent ? value * 0.01f * maximum : value;
}

bool SkillConditionCost::Holds() {
  const Ref<ActorVital> vital = Caster()->Stats().GetVital(CostType);
  // A caster without that vital passes, and DoCost then takes nothing. Having exactly the cost is
  // enough.
  return !vital || Cost(vital->StatValue()) <= vital->CurrentValue();
}

void SkillConditionCost::DoCost() {
  if (const Ref<ActorVital> vital = Caster()->Stats().GetVital(CostType)) {
    // The fraction is dropped, so a cost of 37.5 takes 37. Nothing here checks that the caster can
    // pay; that is up to Holds, beforehand.
    vital->SetCurrentValue(vital->CurrentValue() - std::trunc(Cost(vital->StatValue())));
  }
}

bool SkillConditionRange::Holds() {
  const Ref<Character>& target = ParentSkill()->CastTarget();
  // A target without an actor fails like a missing one. A distance equal to `Range` still passes.
  return target && target->OwnerActor && Distance(target->Position(), Caster()->Position()) <= Range;
}

void SkillConditionTarget::DescribeParameters(GameParameters& parameters) {
  parameters.Add("TargetCount", TargetCount);
}

bool SkillConditionTarget::Holds() {
  std::size_t count = 0;
  // Counts entries, not characters: one that was hit by two results counts twice.
  for (const Ref<SkillBehaviourResult>& result : ParentSkill()->SkillResults) count += result->Targets.size();
  return SkillCalculator::CompareValue(Compare, static_cast<float>(count), static_cast<float>(TargetCount));
}

void SkillConditionCalculation::InitCondition() {
  // A skill that a follow-up has switched off is activated again without having been shut down.
  ShutDown();
  SkillCalculator::Instance().OnResult.Add(this, &SkillConditionCalculation::OnSkillResultCallback);
}

// Also reached from InitCondition, Recycle and the callback, so it may run when nothing is
// registered.
void SkillConditionCalculation::ShutDown() { SkillCalculator::Instance().OnResult.RemoveAll(this); }

void SkillConditionCalculation::CopyFrom(const GameComponent& other) {
  SkillCondition::CopyFrom(other);
  // The cast to a reference throws std::bad_cast if `other` is of another type.
  isActive_ = dynamic_cast<const SkillConditionCalculation&>(other).isActive_;
}

void SkillConditionCalculation::Recycle() {
  ShutDown();
  Job::Kill(activeJob_);
  // The killed routine doesn't reach its last line, so the flag has to be lowered here.
  isActive_ = false;
  SkillCondition::Recycle();
}

bool SkillConditionCalculation::Qualifies(const SkillResult& result) const {
  if (ResultSourceType != SkillType::None) {
    // If there is a skill, its type decides, and the buff is looked at only without one. A result
    // with neither passes any filter.
    if (result.skill && result.skill->Type() != ResultSourceType) return false;
    if (!result.skill && result.buff && ResultSourceType != SkillType::Buff) return false;
  }
  // `ResultType` matters only for hits on the caster; for hits that the caster deals it is
  // ignored.
  if (TargetType == SkillTargetType::Self) return result.Target == Caster() && result.ResultType == ResultType;
  const Ref<Character> source = result.Source();
  return source && source == Caster();
}

void SkillConditionCalculation::OnSkillResultCallback(const SkillResultArgs& args) {
  if (!ParentSkill()) return ShutDown();
  if (!Qualifies(*args.Result)) return;
  if (!IsUnderBehaviour()) {
    // A new hit restarts the time: with an `ActiveTime` of 5, hits at 0 and 3 seconds hold until
    // 8. Left running, the first routine would lower the flag at 5.
    Job::Kill(activeJob_);
    activeJob_ = Job::Make(DoActive());
  } else if (const Ref<SkillBehaviour> behaviour = FindNodeById(ParentSkill()->SkillBehaviours(), ParentId)) {
    behaviour->Perform();
  }
}

Routine SkillConditionCalculation::DoActive() {
  isActive_ = true;
  co_await WaitSeconds(ActiveTime);
  isActive_ = false;
}

bool SkillConditionRace::Holds() {
  // Without targets this is true, unlike SkillConditionStats; the target check below behaves the
  // same way.
  return std::ranges::all_of(GetTargets(), [this](const Ref<Character>& target) { return target->Race == Race; });
}

bool SkillConditionTargetCheck::Holds() {
  return std::ranges::all_of(
      GetTargets(), [this](const Ref<Character>& target) { return PassesTargetCheck(*target, CheckType, CheckValue); });
}

bool PassesTargetCheck(const Character& target, ConditionTargetCheckType check, int value) {
  if (check == ConditionTargetCheckType::RaceType) return static_cast<int>(target.Race) == value;
  if (check != ConditionTargetCheckType::IsPlayer) return true;
  // Someone with a master is judged by the master's type, but the race check above uses the
  // target's own race.
  const CharacterType type = (target.Master() ? *target.Master() : target).CharaType();
  return type == CharacterType::Player || type == CharacterType::Pet || type == CharacterType::FightPet ||
         type == CharacterType::ElfPet;
}

}  // namespace tavu
