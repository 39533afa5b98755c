#pragma once

#include "game/skills/behaviours/target_check_behaviour.h"

namespace tavu {

TAVU_ENUM(TargetSortType, None, Distance, Stats, Buff);

/// The usual check. It replaces the skill's earlier results, and puts the cast target first.
class SingleTargetAndSplashCheck final : public TargetCheckBehaviour {
  TAVU_REFLECTED(SingleTargetAndSplashCheck);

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
  SkillTiming UsualNextTiming() const override { return SkillTiming::Hitting; }
  void DoPerform() override;
  Vec3 Centre() const;
  CharacterList Sorted(CharacterList candidates) const;
};

}  // namespace tavu
