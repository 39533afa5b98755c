#pragma once

#include "engine/core/signal.h"
#include "game/skills/skill_result.h"

namespace tavu {

class SkillDamage;

/// Decides whether a hit lands and how hard, applies it, and announces the outcome. A result's damage record is
/// recycled after the last event, so copy what is needed later.
class SkillCalculator {
 public:
  static SkillCalculator& Instance();

  /// False for `None`, `Min` and `Max`.
  static bool CompareValue(CompareType compareType, float value1, float value2);
  static bool CheckResist(Character& caster, Character& target);
  /// The outcome roll doesn't ask this: a normal attack is dodged or parried instead.
  static bool CheckMiss(const Skill& skill);

  /// Rolls the outcome, and returns whether the hit landed. With a null `damage` that is all it does.
  bool StartCalculate(const Ref<Skill>& skill, const SkillDamage* damage, const Ref<Character>& target);
  /// A buff's damage is never dodged, parried, resisted or critical.
  bool StartCalculate(const Ref<Buff>& buff, const SkillDamage& damage, const Ref<Character>& target);

  /// For a hit, after the reductions and before the damage rate and the spread. A listener may change the value.
  Signal<const SkillResultArgs&> OnBeforeApplyDamage;
  /// For every outcome; for a hit, with its final value and before it is applied.
  Signal<const SkillResultArgs&> OnResult;
  Signal<const SkillResultArgs&> OnApplyResult;

  /// A behaviour puts itself here before it asks; results carry it.
  Handle<GameComponent> SourceBehaviour;
  /// Scales every hit.
  float DamageRate = 1;

 private:
  SkillCalculator();

  Ref<SkillResult> MakeResult(const Ref<Character>& target) const;
  void CalculateDamage(const Ref<SkillResult>& result, const SkillDamage& damage, bool isCritical);
  void DoCalculateDamage(const Ref<SkillResult>& result, const Ref<Damage>& damage);
};

}  // namespace tavu
