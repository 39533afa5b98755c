#pragma once

#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "game/character/character_types.h"

namespace tavu {

class Character;

/// A condition on a character, such as a stun. It has no timer: whoever added it removes it. Its beginning and end are
/// broadcast, with a `Ref<CharacterState>`, as "game_character_add_state" and "game_character_remove_state".
class CharacterState : public std::enable_shared_from_this<CharacterState> {
 public:
  /// Empty for a type that is no state.
  static Ref<CharacterState> CreateState(CharacterStateType type);

  explicit CharacterState(CharacterStateType type) : type_(type) {}
  virtual ~CharacterState() = default;

  CharacterStateType StateType() const { return type_; }
  bool Running() const { return running_; }
  virtual void BeginState();
  /// False if the state refuses to end.
  virtual bool EndState();

  Handle<Character> ParentChara;
  Ref<Character> SourceChara;
  Signal<const Ref<CharacterState>&> OnStateBegin;
  Signal<const Ref<CharacterState>&> OnStateEnd;

 private:
  CharacterStateType type_;
  bool running_ = false;
};

/// Brings its character back from the next death, and so doesn't end while that character is dead.
class ReviveState final : public CharacterState {
 public:
  ReviveState() : CharacterState(CharacterStateType::Revive) {}
  bool EndState() override;

  float ReviveHealthRate = 1;
  float ReviveDelay = 1;
  /// The name of an effect; may be empty.
  std::string ReviveEffect;
  std::string SoundEffect;
};

/// A character's states, in the order of adding. It may have several of one type.
class CharacterStateCollection {
 public:
  const std::vector<Ref<CharacterState>>& States() const { return states_; }
  /// Begins and returns the new state; empty for a type that is no state.
  Ref<CharacterState> AddState(CharacterStateType stateType, const Ref<Character>& sourceChara);
  /// Takes out and ends the first state of the type, or all of them.
  void RemoveState(CharacterStateType stateType, bool all);
  /// Does nothing if it isn't listed.
  void RemoveState(const Ref<CharacterState>& state);
  /// Counts only running states.
  bool HasState(CharacterStateType stateType) const;
  /// Stuns and slows don't take hold.
  bool ResistsControl() const {
    return HasState(CharacterStateType::Invincible) || HasState(CharacterStateType::ImmuneControl);
  }
  /// The first of the type, running or not.
  Ref<CharacterState> GetState(CharacterStateType stateType) const;
  /// Ends every state; one that refuses stays.
  void Clear();

  Handle<Character> ParentChara;

 private:
  std::vector<Ref<CharacterState>> states_;
};

}  // namespace tavu
