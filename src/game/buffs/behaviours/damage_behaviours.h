#pragma once

#include "game/buffs/behaviours/buff_behaviour.h"
#include "game/skills/behaviours/single_target_and_splash_check.h"
#include "game/skills/skill_damage.h"

namespace tavu {

/// Makes those around the owner the buff's results. If there are any it raises its next timing, or else `Hitting`.
class SphereCheckBehaviour final : public BuffBehaviour {
  TAVU_REFLECTED(SphereCheckBehaviour);

  void DescribeParameters(GameParameters& parameters) override;

  /// Between the bodies' edges.
  float Radius = 0;
  SkillAlignment skillAlignment = SkillAlignment::None;
  /// 0 or less for no limit.
  int TargetMax = 0;
  bool ExcludeOwner = false;
  /// Leaves out the target of the owner's AI.
  bool ExcludeMainTarget = false;
  /// Only `Distance` sorts, and only by `Ascend` or `Descend`.
  TargetSortType SortType = TargetSortType::None;
  SortOrder TargetSortOrder = SortOrder::None;

 private:
  void DoPerform() override;
  CharacterList FindTargets(Character& owner) const;
};

/// A timer that raises `Striking`, or another next timing.
class StrikeBehaviour final : public BuffBehaviour {
  TAVU_REFLECTED(StrikeBehaviour);

  StrikeBehaviour() { NextTimingTiming = BuffBehaviourTiming::Beginning; }
  void OnAfterLoad() override;

  /// Above 0, the seconds before the first strike and between strikes.
  float TimeInterval = 0;
};

/// Hits or heals its targets in the name of the buff's caster. Damage aimed at a hit's source or target is extra
/// damage, which sets off no buffs.
class DamageBehaviour final : public BuffBehaviour {
  TAVU_REFLECTED(DamageBehaviour);

  void DescribeParameters(GameParameters& parameters) override;

  Ref<SkillDamage> skillDamage = MakeRef<SkillDamage>();
  /// The seconds before the hit; at the timing `BeginToEnd`, also between hits.
  float TimeInterval = 0;

 private:
  void DoPerform() override;
  void Release() override;
  Routine DamageJob();
  void DealDamage();

  Handle<Job> damageJob_;
};

}  // namespace tavu
