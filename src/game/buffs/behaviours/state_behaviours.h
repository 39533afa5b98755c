#pragma once

#include <string>
#include <vector>

#include "game/buffs/behaviours/buff_behaviour.h"

namespace tavu {

class CharacterState;

/// Base of the kinds that put states on the owner, and take those very states off again.
class StateHoldingBehaviour : public BuffBehaviour {
 protected:
  /// The buff's caster is its source.
  Ref<CharacterState> AddState(CharacterStateType type);
  bool HoldsStates() const { return !states_.empty(); }
  /// A dead owner keeps a pending revival.
  void Release() override;

 private:
  std::vector<Ref<CharacterState>> states_;
};

/// Adds a state to the owner each time it acts.
class CharacterStateBehaviour final : public StateHoldingBehaviour {
  TAVU_REFLECTED(CharacterStateBehaviour);

  bool IsControlBehaviour() const override;
  void DescribeParameters(GameParameters& parameters) override;

  CharacterStateType CharaState = CharacterStateType::None;
  /// For `Revive`: the share of health to come back with, and the seconds until then. 0 keeps the default.
  float StateValue = 0;
  float StateDuration = 0;
  std::string StateEffect;
  std::string StateSoundEffect;

 private:
  void DoPerform() override;
};

/// Stuns the owner, unless that is invincible or immune to control.
class StunBehaviour final : public StateHoldingBehaviour {
  TAVU_REFLECTED(StunBehaviour);

  void StopBehaviour(bool instant) override;

 private:
  void DoPerform() override;
};

/// Makes the owner forget its current skill. It raises no next timing.
class CancelCurrentSkillBehaviour final : public BuffBehaviour {
  TAVU_REFLECTED(CancelCurrentSkillBehaviour);

 private:
  void DoPerform() override;
};

}  // namespace tavu
