#pragma once

#include <optional>

#include "game/skills/behaviours/skill_behaviour.h"

namespace tavu {

/// `None` and `Normal` announce the cast with "game_character_do_cast_skill" (`Ref<Skill>`). `Sing` is a charge-up.
TAVU_ENUM(SkillAnimationType, None, Normal, Sing, NormalLoop);

/// Plays the caster's animation and paces the skill by it: its next timings are the strikes, and the skill lasts until
/// `AnimLength` is over. A normal attack follows the caster's attack speed.
class PlayAnimBehaviour final : public SkillBehaviour {
  TAVU_REFLECTED(PlayAnimBehaviour);

  bool IsBlock() const override { return true; }
  SkillTiming GetNextBehaviourTiming() const override;
  void StopPerform() override;
  void ClearJobs() override;
  void Recycle() override;

  /// The animator's trigger, or for a sing its bool.
  std::string AnimationName;
  SkillAnimationType AnimType = SkillAnimationType::None;
  /// With 0 or less it lasts until it is stopped.
  float AnimLength = 0;
  bool IsTowardsTarget = false;

  /// It is one step of a chain, of which each cast plays one.
  bool IsCombo = false;
  int ComboId = 0;
  /// 0 ends the chain.
  int NextComboId = 0;
  /// The seconds within which the next step must follow.
  float ComboTime = 0;

 private:
  void DoPerform() override;
  bool IsSing() const { return AnimType == SkillAnimationType::Sing; }
  bool IsNormalAttack() const;
  /// Fits the length to the attack speed, and returns the animation's speed.
  float FitToAttackSpeed(Character& caster);
  void StopFacing();

  Routine Strike(float firstWait);
  Routine Play();
  void TriggerAnimationStrike();
  void TriggerSingBeginEvent();
  void TriggerSingSuccessEvent();
  void TriggerSingEndEvent();

  std::optional<float> baseAnimLength_;
  Handle<Job> animPlayJob_;
  Handle<Job> animStrikeJob_;
};

}  // namespace tavu
