#pragma once

#include "game/skills/behaviours/skill_behaviour.h"

namespace tavu {

struct SkillBehaviourResult;

TAVU_ENUM(TargetSortType, None, Distance, Stats, Buff);

/// Finds the characters in a sphere and adds them to its skill as one result, which raises `AddResult` and `Hitting`.
class TargetCheckBehaviour : public SkillBehaviour {
  TAVU_REFLECTED(TargetCheckBehaviour);

  void Recycle() override;

  SkillPosition CheckPosType = SkillPosition::PosCaster;
  float CheckRadius = 0;
  /// The full width, in degrees, of a cone about the caster's facing; 0 or 360 for none.
  float CheckAngle = 0;
  /// Below 1 for no limit.
  int TargetMax = 0;

  /// The last centre used.
  Vec3 CheckPos{0, 0, 0};

 protected:
  /// The living candidates that are in the cone as seen from `apex`, up to the limit.
  Ref<SkillBehaviourResult> Collect(const CharacterList& candidates, Vec3 apex);
  void Report(const Ref<SkillBehaviourResult>& result);
};

/// The usual check. It replaces the skill's earlier results, and puts the cast target first.
class SingleTargetAndSplashCheck final : public TargetCheckBehaviour {
  TAVU_REFLECTED(SingleTargetAndSplashCheck);

  SkillTiming GetNextBehaviourTiming() const override;
  void DescribeParameters(GameParameters& parameters) override;

  /// `None` takes everyone.
  SkillAlignment skillAlignment = SkillAlignment::None;
  /// Applies when there are several candidates. `Buff` keeps those that have one.
  TargetSortType SortType = TargetSortType::None;
  SortOrder TargetSortOrder = SortOrder::None;
  /// The buff's id or the stat's number.
  int TargetSortSub = 0;
  ActorStatValueType SortValueType = ActorStatValueType::None;
  bool ExcludeSelf = false;
  bool ExcludeMainTarget = false;

 private:
  void DoPerform() override;
  Vec3 Centre() const;
  CharacterList Sorted(CharacterList candidates) const;
};

/// Takes everyone but the caster, of either side, and keeps the skill's earlier results.
class SphereCheck final : public TargetCheckBehaviour {
  TAVU_REFLECTED(SphereCheck);

 private:
  void DoPerform() override;
};

}  // namespace tavu
