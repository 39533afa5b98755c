#pragma once

#include "game/skills/behaviours/skill_behaviour.h"
#include "game/skills/skill_damage.h"

namespace tavu {

struct SkillBehaviourResult;

/// Hits each of its own targets in full. Without any, it takes the skill's oldest unhandled result: the main target is
/// hit in full, and the others take `SplashPercent` of a hit.
class DamageMainAndSplash final : public SkillBehaviour {
  TAVU_REFLECTED(DamageMainAndSplash);

  void SetDamage(SkillDamageType type, float value);
  void DescribeParameters(GameParameters& parameters) override;

  Ref<SkillDamage> skillDamage = MakeRef<SkillDamage>();
  /// A share: 0.5 is half.
  float SplashPercent = 0;

 private:
  SkillTiming UsualNextTiming() const override { return SkillTiming::ResultHit; }
  void DoPerform() override;
  void HitResult(SkillBehaviourResult& result, const Ref<Damage>& inputDamage);
  SkillDamage MakeHit(const Ref<Character>& target, const Ref<Damage>& inputDamage) const;
  void Deal(const SkillDamage& hit, const Ref<Character>& target);
};

}  // namespace tavu
