#pragma once

#include "game/skills/behaviours/skill_behaviour.h"

namespace tavu {

struct SkillBehaviourResult;

/// Finds the characters in a sphere and adds them to its skill as one result, which raises `AddResult` and `Hitting`.
class TargetCheckBehaviour : public SkillBehaviour {
  TAVU_REFLECTED(TargetCheckBehaviour);

  std::optional<float> CheckRange() const override { return CheckRadius; }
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

/// Takes everyone but the caster, of either side, and keeps the skill's earlier results.
class SphereCheck final : public TargetCheckBehaviour {
  TAVU_REFLECTED(SphereCheck);

 private:
  void DoPerform() override;
};

}  // namespace tavu
