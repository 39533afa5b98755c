/*
 * Finds characters around a buff's owner, times strikes, and deals damage. The search stores its
 * finds in the buff's `BehaviourResults` before it raises a timing, so what runs at that timing
 * can already read them. The strike timer has no loop of its own: on loading it fills in the
 * next-timing fields of the base class. Damage is dealt at once or from a job, which `Release`
 * kills.
 */
#include "game/buffs/behaviours/damage_behaviours.h"

#include "engine/core/reflect.h"
#include "game/actors/actor.h"
#include "game/actors/actor_manager.h"
#include "game/ai/ai_base.h"
#include "game/buffs/buff.h"
#include "game/character/character.h"
#include "game/skills/skill_calculator.h"
#include "shell/job.h"

namespace tavu {

TAVU_REFLECT(SphereCheckBehaviour, BuffBehaviour, Radius, skillAlignment, TargetMax, ExcludeOwner, ExcludeMainTarget,
             SortType, TargetSortOrder);
TAVU_REFLECT(StrikeBehaviour, BuffBehaviour, TimeInterval);
TAVU_REFLECT(DamageBehaviour, BuffBehaviour, skillDamage, TimeInterval);

void SphereCheckBehaviour::DescribeParameters(GameParameters& parameters) {
  parameters.Add("Radius", Radius);
  parameters.Add("TargetMax", TargetMax);
  BuffBehaviour::DescribeParameters(parameters);
}

void SphereCheckBehaviour::DoPerform() {
  BuffBehaviour::DoPerform();
  const Ref<Character> owner = Owner();
  if (!owner || !owner->OwnerActor) return;
  ParentBuff()->BehaviourResults = FindTargets(*owner);
  if (!ParentBuff()->BehaviourResults.empty()) RaiseTiming(IsTriggerNextTiming ? NextTimingType : BuffTiming::Hitting);
  StopIfOneOff();
}

CharacterList SphereCheckBehaviour::FindTargets(Character& owner) const {
  const Vec3 centre = owner.Position();
  CharacterList found = ActorManager::Instance().CheckSphereCharacter(owner, centre, Radius, skillAlignment).ToList();
  const bool isOrdered = TargetSortOrder == SortOrder::Ascend || TargetSortOrder == SortOrder::Descend;
  // Sorting comes before the cut to `TargetMax`, since it decides who is left after it.
  if (SortType == TargetSortType::Distance && isOrdered) {
    found = SkillComponent::GetTargetsByDistance(std::move(found), centre, TargetSortOrder);
  }
  if (ExcludeOwner) std::erase(found, RefTo(&owner));
  if (ExcludeMainTarget && owner.AI()) std::erase(found, owner.AI()->Target());
  // The cut comes after the exclusions, so they don't use up places: with a limit of 3 and 5
  // found, the owner among them, 4 remain and 3 are kept. Without the size check, `resize` would
  // pad a shorter list with empty entries.
  if (TargetMax > 0 && std::ssize(found) > TargetMax) found.resize(TargetMax);
  return found;
}

void StrikeBehaviour::OnAfterLoad() {
  BuffBehaviour::OnAfterLoad();
  IsTriggerNextTiming = true;
  if (NextTimingType == BuffTiming::None) NextTimingType = BuffTiming::Striking;
  // An interval of 2 sets both to 2, for strikes at 2, 4 and 6 seconds if the count is 3. At 0 or
  // less, the loaded delay and interval stand.
  if (TimeInterval > 0) NextTimingDelay = NextTimingInterval = TimeInterval;
  if (NextTimingCount == 0) NextTimingCount = 1;
}

void DamageBehaviour::DescribeParameters(GameParameters& parameters) {
  parameters.AddObject("SkillDamage", skillDamage.Get());
  BuffBehaviour::DescribeParameters(parameters);
}

void DamageBehaviour::DoPerform() {
  BuffBehaviour::DoPerform();
  if (TimeInterval <= 0) return DealDamage();
  // Acting again restarts the wait, so this behaviour has one damage job at a time.
  Job::Kill(damageJob_);
  damageJob_ = Job::Make(DamageJob());
}

Routine DamageBehaviour::DamageJob() {
  // The repeating loop has no end of its own and runs until its job is killed. Conditions may
  // change while it waits, so they are checked again before each hit, and a failed check skips
  // just that hit. A single delayed hit isn't checked again.
  const bool repeats = Timing == BuffTiming::BeginToEnd;
  do {
    co_await WaitSeconds(TimeInterval);
    if (!repeats || CheckConditions()) DealDamage();
  } while (repeats);
}

void DamageBehaviour::DealDamage() {
  const Handle<DamageBehaviour> self = this;
  const Ref<Buff> buff = ParentBuff();
  skillDamage->ParentBuff = buff;
  // A poison doesn't lose its strength when its caster leaves the field.
  const Ref<const StatReadings> casterStats = buff->CasterStats();
  for (const Ref<Character>& target : GetTargets()) {
    const Ref<SkillResult>& cause = buff->lastSkillResultCopy.Result;
    SkillDamage hit =
        skillDamage->MakeDamage(buff->Caster(), target, cause ? cause->FinalDamage : nullptr, false, casterStats);
    // Two characters who each answer a hit with damage could otherwise set each other off without
    // end.
    hit.IsExtraDamage = TargetType == SkillTargetType::DamageSource || TargetType == SkillTargetType::DamageTarget;
    SkillCalculator::Instance().SourceBehaviour = this;
    SkillCalculator::Instance().StartCalculate(buff, hit, target);
    // A death may have ended the battle, and this buff with it.
    if (!self) return;
  }
  StopIfOneOff();
}

void DamageBehaviour::Release() { Job::Kill(damageJob_); }

}  // namespace tavu
