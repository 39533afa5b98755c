/*
 * Turns a skill's hits into damage. Each target gets a hit from `MakeHit`, which `Deal` passes to
 * the shared `SkillCalculator`. A result taken over from the skill is marked as handled, so that
 * successive performs work through the results one by one. Without a caster it leaves early with
 * no finish event, while a caster that merely lacks an actor still raises it.
 */
#include "game/skills/behaviours/damage_main_and_splash.h"

#include <algorithm>

#include "engine/core/reflect.h"
#include "game/actors/actor.h"
#include "game/character/character.h"
#include "game/skills/skill.h"
#include "game/skills/skill_calculator.h"

namespace tavu {

TAVU_REFLECT(DamageMainAndSplash, SkillBehaviour, skillDamage, SplashPercent);

void DamageMainAndSplash::SetDamage(SkillDamageType type, float value) {
  skillDamage->DamageType = type;
  skillDamage->SetBaseValue(value);
}

void DamageMainAndSplash::DescribeParameters(GameParameters& parameters) {
  parameters.AddObject("SkillDamage", skillDamage.Get());
  parameters.Add("SplashPercent", SplashPercent);
  SkillBehaviour::DescribeParameters(parameters);
}

void DamageMainAndSplash::DoPerform() {
  SkillBehaviour::DoPerform();
  if (!Caster()) return;
  if (!CasterActor()) return TriggerBehaviourFinishEvent();

  const Ref<Skill> skill = ParentSkill();
  skillDamage->ParentSkill = skill;
  // A copy, since each hit dealt here becomes the skill's last result.
  const Ref<SkillResult>& last = skill->lastSkillResult.Result;
  const Ref<Damage> inputDamage = last && last->FinalDamage ? MakeRef<Damage>(*last->FinalDamage) : nullptr;

  if (const CharacterList targets = GetTargets(); !targets.empty()) {
    for (const Ref<Character>& target : targets) Deal(MakeHit(target, inputDamage), target);
  } else if (const auto unhandled = std::ranges::find_if(skill->SkillResults,
                                                         [](const auto& result) { return result->HandledCount == 0; });
             unhandled != skill->SkillResults.end()) {
    // The extra `Ref` holds the result for the whole call, even if dealing the hits drops it from
    // `SkillResults`.
    HitResult(*Ref(*unhandled), inputDamage);
  }
  TriggerBehaviourFinishEvent();
}

void DamageMainAndSplash::HitResult(SkillBehaviourResult& result, const Ref<Damage>& inputDamage) {
  result.SortTargetsByOrder();
  // The first target after the sorting is the main one and is hit even with a `SplashPercent` of
  // 0.
  for (std::size_t i = 0; i < result.Targets.size() && (i == 0 || SplashPercent > 0); ++i) {
    const Ref<Character> target = result.Targets[i].Target;
    SkillDamage hit = MakeHit(target, inputDamage);
    // The share is cut to a whole number: a hit of 25 at 0.5 gives 12.5 and deals 12.
    if (i > 0) hit = SkillDamage(hit.DamageType, static_cast<float>(TruncateToInt(hit.Value() * SplashPercent)));
    Deal(hit, target);
    ++result.Targets[i].HandledCount;
  }
  ++result.HandledCount;
}

SkillDamage DamageMainAndSplash::MakeHit(const Ref<Character>& target, const Ref<Damage>& inputDamage) const {
  return skillDamage->MakeDamage(Caster(), target, inputDamage, ParentSkill()->Type() == SkillType::NormalAttck);
}

void DamageMainAndSplash::Deal(const SkillDamage& hit, const Ref<Character>& target) {
  SkillCalculator& calculator = SkillCalculator::Instance();
  // The calculator is shared, so the source is set before each calculation, or it would still name
  // the behaviour that used it last.
  calculator.SourceBehaviour = this;
  calculator.StartCalculate(ParentSkill(), &hit, target);
}

}  // namespace tavu
