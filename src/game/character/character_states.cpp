/*
 * Keeps the states of a character and runs their effects. The collection creates a state by type,
 * links it to its character, lists it and only then begins it. Beginning and ending a state set
 * its running flag first and then tell the listeners, and the derived states add their effects
 * after that. The same type can be listed more than once, each with its own begin and end.
 */
#include "game/character/character_states.h"

#include <algorithm>

#include "game/actors/navigation_agent.h"
#include "game/ai/ai_base.h"
#include "game/character/animation_manager.h"
#include "game/character/character.h"
#include "game/character/stats/character_stats.h"
#include "game/events.h"
#include "game/skills/skill.h"
#include "shell/notify_mgr.h"

namespace tavu {
namespace {

// Stops all that moves the body: the AI, the current skill and the navigation agent. `EndState`
// sets the AI and the agent going again, but the interrupted skill is not resumed.
class StunState final : public CharacterState {
 public:
  using CharacterState::CharacterState;

  void BeginState() override {
    CharacterState::BeginState();
    Character& chara = *ParentChara;
    if (chara.AI()) chara.AI()->Stop();
    if (chara.CurrentSkill()) chara.CurrentSkill()->StopCastNextFrame();
    if (chara.OwnerActor) chara.AINaviAgent()->Disable();
    chara.AnimationMgr().Stun(true);
  }

  bool EndState() override {
    // The base call comes first because it clears the running flag, so the `HasState` check below
    // sees only other stuns. With two stuns, ending the first leaves the character stopped, and
    // ending the second frees it.
    CharacterState::EndState();
    // Death clears the states too, and must not set the body going again.
    if (!ParentChara || ParentChara->IsDead() || ParentChara->CharaStates().HasState(StateType())) return true;
    Character& chara = *ParentChara;
    if (const Ref<AIBase> ai = chara.AI()) {
      ai->Reset();
      ai->Run();
    }
    if (chara.OwnerActor) chara.AINaviAgent()->Enable();
    chara.AnimationMgr().Stun(false);
    return true;
  }
};

// Without an AI or a living source the state still counts as active, it just sets no target.
// Ending it does not restore the earlier target.
class TauntState final : public CharacterState {
 public:
  using CharacterState::CharacterState;

  void BeginState() override {
    CharacterState::BeginState();
    const Ref<AIBase> ai = ParentChara->AI();
    if (!ai || !SourceChara || SourceChara->IsDead()) return;
    ai->ResetTarget();
    ai->SetTarget(SourceChara);
  }
};

// Deals only with the cast in progress, and lets a normal attack finish. Later casts are not
// blocked here and have to be checked with `HasState`.
class SilenceState final : public CharacterState {
 public:
  using CharacterState::CharacterState;

  void BeginState() override {
    CharacterState::BeginState();
    const Ref<Skill> skill = ParentChara->CurrentSkill();
    if (skill && skill->Type() != SkillType::NormalAttck) ParentChara->StopCurrentSkill();
  }
};

// Ends the slows that the character already has.
class ImmuneControlState final : public CharacterState {
 public:
  using CharacterState::CharacterState;

  void BeginState() override {
    CharacterState::BeginState();
    for (const ActorStatType type : {ActorStatType::MoveSpeed, ActorStatType::AttackSpeed}) {
      const Ref<ActorAttribute> stat = ParentChara->Stats().GetStat(type);
      // The stat is updated only if a modifier was really removed.
      if (stat && stat->RemoveModsBySource(StatModifierSource::Buff, false)) stat->UpdateModifiers();
    }
  }
};

}  // namespace

// A type without a case gives null, and `AddState` then adds nothing.
Ref<CharacterState> CharacterState::CreateState(CharacterStateType type) {
  switch (type) {
    case CharacterStateType::Stun:
      return MakeRef<StunState>(type);
    case CharacterStateType::Taunt:
      return MakeRef<TauntState>(type);
    case CharacterStateType::Silence:
      return MakeRef<SilenceState>(type);
    case CharacterStateType::ImmuneControl:
      return MakeRef<ImmuneControlState>(type);
    case CharacterStateType::Revive:
      return MakeRef<ReviveState>();
    // These only mark the character, for others to ask about.
    case CharacterStateType::Invincible:
    case CharacterStateType::MindContorl:
    case CharacterStateType::NoTarget:
      return MakeRef<CharacterState>(type);
    default:
      return nullptr;
  }
}

void CharacterState::BeginState() {
  // Set before the events, so a listener that calls `HasState` already gets true.
  running_ = true;
  OnStateBegin.Raise(RefTo(this));
  NotifyMgr::Broadcast(Events::GameCharacterAddState, RefTo(this));
}

bool CharacterState::EndState() {
  // Cleared before the events, so the state no longer counts even where it is still listed, as
  // during `Clear`.
  running_ = false;
  OnStateEnd.Raise(RefTo(this));
  NotifyMgr::Broadcast(Events::GameCharacterRemoveState, RefTo(this));
  return true;
}

// Refuses to end while the character is dead, and leaves the running flag and the listeners alone.
// This is how the state outlasts the clearing at death.
bool ReviveState::EndState() {
  if (ParentChara && ParentChara->IsDead()) return false;
  return CharacterState::EndState();
}

Ref<CharacterState> CharacterStateCollection::AddState(CharacterStateType stateType,
                                                       const Ref<Character>& sourceChara) {
  const Ref<CharacterState> state = CharacterState::CreateState(stateType);
  if (!state) return nullptr;
  // Both links must be set before `BeginState`, since the derived states use `ParentChara` there
  // without a check. The state is listed first as well, so that listeners can find or remove it.
  state->ParentChara = ParentChara;
  state->SourceChara = sourceChara;
  states_.push_back(state);
  state->BeginState();
  return state;
}

void CharacterStateCollection::RemoveState(CharacterStateType stateType, bool all) {
  // Ending a state calls listeners that may change the list, so the loop walks a copy. If the
  // erase finds nothing, the state was removed meanwhile and must not end twice. Without `all`
  // only the oldest of that type goes.
  for (const Ref<CharacterState>& state : std::vector(states_)) {
    if (state->StateType() != stateType || std::erase(states_, state) == 0) continue;
    state->EndState();
    if (!all) return;
  }
}

void CharacterStateCollection::RemoveState(const Ref<CharacterState>& state) {
  if (std::erase(states_, state) > 0) state->EndState();
}

bool CharacterStateCollection::HasState(CharacterStateType stateType) const {
  return std::ranges::any_of(states_,
                             [&](const auto& state) { return state->StateType() == stateType && state->Running(); });
}

// Returns the oldest of that type whether or not it is running, unlike `HasState`.
Ref<CharacterState> CharacterStateCollection::GetState(CharacterStateType stateType) const {
  const auto found = std::ranges::find(states_, stateType, [](const auto& state) { return state->StateType(); });
  return found == states_.end() ? nullptr : *found;
}

// Here a state is ended before it is erased, since the result decides whether it stays. For a dead
// character with a stun and a revive state, the stun goes and the revive state remains.
// `RemoveState` ignores that result and takes off either.
void CharacterStateCollection::Clear() {
  for (const Ref<CharacterState>& state : std::vector(states_)) {
    // A listener may have ended it meanwhile.
    if (!state->Running() || state->EndState()) std::erase(states_, state);
  }
}

}  // namespace tavu
