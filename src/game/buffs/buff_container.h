#pragma once

#include <vector>

#include "game/buffs/buff.h"

namespace tavu {

/// A character's buffs, in the order of accepting. Removing one only stops it: it stays listed until the next frame, so
/// buffs may be removed while the list is being walked. Each arrival and departure is broadcast, with a `Ref<Buff>`, as
/// "game_character_add_buff" and "game_character_remove_buff".
class BuffContainer : public Tracked {
 public:
  /// Starts taking ended buffs off the list.
  void Init();
  /// Stops and recycles every buff, and forgets the character.
  void Release();
  void ClearCallbacks();

  /// Ended ones included.
  const std::vector<Ref<Buff>>& Buffs() const { return buffs_; }
  int Count() const { return static_cast<int>(buffs_.size()); }
  /// The first of that id, ended or not; may be empty.
  Ref<Buff> GetBuff(int id) const;
  /// How many of that id are running.
  int GetBuffStack(int buffId) const;

  /// Takes the buff over: starts it and returns true, or else recycles it. Without a caster, the character is that.
  bool AddBuff(const Ref<Buff>& buff);
  bool AddBuff(int buffId);

  void RemoveBuff(const Ref<Buff>& buff);
  void RemoveBuff(int id);
  void RemoveBuffBySource(BuffSourceType type);
  void ClearBuffsBySource(BuffSourceType source) { RemoveBuffBySource(source); }
  void RemovePetBuffs() { RemoveBuffBySource(BuffSourceType::PetBuff); }
  void ClearSkillBuffs() { RemoveBuffBySource(BuffSourceType::SkillBuff); }
  void ClearAllBuff(bool instant = true);

  Handle<Character> ParentChara;
  Signal<const BuffEventArg&> OnAddBuff;
  Signal<const BuffEventArg&> OnRemoveBuff;
  /// Raised once, first thing in `Release`, while the character still has all its stats: its object is going, fallen
  /// or not, and the buffs that it cast elsewhere keep what they need of it.
  Signal<> OnReleasing;

 private:
  bool Admits(Buff& buff) const;
  /// Refreshes the unique ones of its id; false if the stack is full.
  bool MakeRoomFor(const Buff& buff);
  template <class Test>
  void StopWhere(bool instant, Test test);
  Routine UpdateEveryFrame();
  void Update();
  void TriggerRemoveBuffEvent(const Ref<Buff>& buff);

  std::vector<Ref<Buff>> buffs_;
  Handle<Job> updateJob_;
};

}  // namespace tavu
