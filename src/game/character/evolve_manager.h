#pragma once

#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "game/character/evolve.h"

namespace tavu {

class Character;

/// A player's chain of steps: the professions of its class at its rebirth level, then the rebirth that leads on.
class EvolveManager : public Tracked {
 public:
  static constexpr int RebirthLevelMax = 1;

  /// The local player's; empty without one.
  static Handle<EvolveManager> Instance();
  /// A new profession from the database; empty if that has none.
  static Ref<Profession> GetProfession(CharacterClassType classType, int proLevel, int rebirth);
  /// The base professions of the classes that the server offers to a new character.
  static const std::vector<Ref<Profession>>& GetAvailableBaseProfessions();
  /// Gives the quest an objective for each condition of the text.
  static void UpdateQuestConditions(Quest& quest, std::string_view conStr);

  /// `UpdateByPrototype` for a player; other characters have no chain.
  void Init();
  /// Builds the chain without quests.
  void UpdateByPrototype() { BuildChain(false); }
  /// Builds it with quests, for the local player only.
  void InitQuest();
  /// Rebuilds a chain that was made for another rebirth level than the owner's.
  void FollowRebirthLevel();
  /// While bound, each rebirth runs `InitQuest`.
  void BindCallbacks();
  void UnBindCallbacks();
  void Release();

  const std::vector<Ref<Evolve>>& Evolves() const { return evolves_; }
  /// Failing a match, the first profession of the chain.
  Ref<Profession> GetEvolveProfession(int professionId, int rebirthLevel) const;
  Ref<Rebirth> GetEvolveRebirth(int rebirth) const;
  /// The next step is a profession, and its quest is complete.
  bool CanUpgrade() const;
  /// The local player's next step is the rebirth, and its quest is complete.
  bool CanRebirth() const;

  Handle<Character> ParentChara;

 private:
  void BuildChain(bool withQuests);
  void Append(const Ref<Evolve>& step);

  std::vector<Ref<Evolve>> evolves_;
  int chainRebirthLevel_ = 0;
};

}  // namespace tavu
