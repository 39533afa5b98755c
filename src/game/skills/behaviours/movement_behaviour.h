#pragma once

#include "game/skills/behaviours/skill_behaviour.h"

namespace tavu {

/// `Forward` is the caster's facing, and for anyone else the way towards the caster or the hit's source: a dash or a
/// pull. `Backward` is a leap back or a knock-back. `Target` and `TargetBack` are before and behind the caster's enemy.
TAVU_ENUM(SkillMoveDirectionType, None, Forward, Backward, Target, TargetBack);

/// Displaces its targets. With the target type `Result` it spares those immune to control. It never finishes.
class MovementBehaviour final : public SkillBehaviour {
  TAVU_REFLECTED(MovementBehaviour);

  Vec3 GetMoveTarget(Character& target, Vec3 forward) const;

  SkillMoveDirectionType MoveType = SkillMoveDirectionType::None;
  float MoveSpeed = 0;
  /// How far the destination is, 0 meaning 1; above 0 it also limits the slide.
  float Distance = 0;
  /// Above 0, a time limit.
  float Duration = 0;
  /// Turns `Forward` and `Backward`.
  float Angle = 0;
  /// Above 0 the character also jumps, and keeps a `Gravity` that is above 0.
  float JumpPower = 0;
  float Gravity = 0;
  bool IsTeleport = false;

 private:
  void DoPerform() override;
  void MoveResultTargets();
  /// `source` is what `Forward` leads anyone but the caster to.
  void Move(Character& chara, Vec3 source);
  Ref<Character> Enemy() const;
};

}  // namespace tavu
