/*
 * Puts states such as a stun or a pending revival on a buff's owner, and can make it drop its
 * current skill. The behaviours that add states share a base class, which lists the ones it was
 * given. `Release` takes off just those, so states of the same type from other sources stay.
 */
#include "game/buffs/behaviours/state_behaviours.h"

#include "engine/core/reflect.h"
#include "game/buffs/buff.h"
#include "game/character/character.h"
#include "game/character/character_states.h"

namespace tavu {

TAVU_REFLECT(CharacterStateBehaviour, BuffBehaviour, CharaState, StateValue, StateDuration, StateEffect,
             StateSoundEffect);
TAVU_REFLECT(StunBehaviour, BuffBehaviour);
TAVU_REFLECT(CancelCurrentSkillBehaviour, BuffBehaviour);

Ref<CharacterState> StateHoldingBehaviour::AddState(CharacterStateType type) {
  const Ref<CharacterState> state = Owner()->CharaStates().AddState(type, ParentBuff()->Caster());
  // No state may come back, and then there is nothing to remove later.
  if (state) states_.push_back(state);
  return state;
}

void StateHoldingBehaviour::Release() {
  for (const Ref<CharacterState>& state : std::exchange(states_, {})) {
    const Handle<Character> chara = state->ParentChara;
    // The character may be gone before its state is released. Taking a revival off a dead one
    // would cancel its return.
    if (chara && !(state->StateType() == CharacterStateType::Revive && chara->IsDead())) {
      chara->CharaStates().RemoveState(state);
    }
  }
}

bool CharacterStateBehaviour::IsControlBehaviour() const {
  return CharaState == CharacterStateType::Stun || CharaState == CharacterStateType::Taunt ||
         CharaState == CharacterStateType::Silence;
}

void CharacterStateBehaviour::DescribeParameters(GameParameters& parameters) {
  parameters.Add("StateValue", StateValue);
  BuffBehaviour::DescribeParameters(parameters);
}

void CharacterStateBehaviour::DoPerform() {
  BuffBehaviour::DoPerform();
  const Ref<ReviveState> revive = AddState(CharaState).As<ReviveState>();
  // Null for other kinds of state, which have no revival settings to fill in.
  if (!revive) return;
  if (StateValue > 0) revive->ReviveHealthRate = StateValue;
  if (StateDuration > 0) revive->ReviveDelay = StateDuration;
  revive->ReviveEffect = StateEffect;
  revive->SoundEffect = StateSoundEffect;
}

void StunBehaviour::DoPerform() {
  BuffBehaviour::DoPerform();
  if (!Owner()->CharaStates().ResistsControl()) {
    AddState(CharacterStateType::Stun);
  } else if (!HoldsStates()) {
    Decline();
  }
}

void StunBehaviour::StopBehaviour(bool instant) {
  // First, so that what its next timing performs finds the owner free.
  Release();
  BuffBehaviour::StopBehaviour(instant);
}

void CancelCurrentSkillBehaviour::DoPerform() { Owner()->SetCurrentSkill(nullptr); }

}  // namespace tavu
