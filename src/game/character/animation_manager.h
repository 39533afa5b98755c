#pragma once

#include <string_view>

#include "engine/core/handle.h"

namespace tavu {

class Animator;
class Character;

/// Writes a character's state into the animator of its model. Without a working animator it does nothing.
class AnimationManager : public Tracked {
 public:
  /// Scales every character's speed-up of the running animation; a developer's knob.
  static inline float AddMoveSpeedRate = 1;

  /// Has "attackSpeed" follow the owner's attack speed from now on.
  void Init();
  void Release() { ExpireHandles(); }

  /// That of the owner's present model.
  Handle<Animator> animator() const;
  bool CanPlayAnim() const;

  /// `speed` is how fast the body really moves.
  void SetMoveSpeed(float speed);
  void SetAttackSpeed(float speed);
  /// Fires the trigger of that name.
  void PlayAnimation(std::string_view animName);
  void PlayAnimationState(std::string_view stateName);
  /// Holds or releases the looping cast of that name.
  void Sing(std::string_view animName, bool flag);
  void Stun(bool flag);
  void Die();
  void Revive();
  void SetRelax(float relax);
  void SetHealth(int hp);

  Handle<Character> ParentChara;
  /// The last rate that the attack speed gave.
  float AttackSpeedRate = 0;

 private:
  void OnAttackSpeedChangeCallback();
  float MoveSpeedRate(float speed) const;
};

}  // namespace tavu
