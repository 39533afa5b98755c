#pragma once

#include <map>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/signal.h"
#include "game/character/character_events.h"

namespace tavu {

class SkillRune;

TAVU_ENUM(SkillCollectionType, None, SkillBag, SkillRuneBag, PVESkillBag, PVPSkillBag);

/// An ordered list of a character's skill templates, which it owns unless it is an equip bag.
class SkillCollection : public Tracked {
 public:
  /// Empty for a type that is no collection.
  static Ref<SkillCollection> CreateBag(SkillCollectionType type);

  virtual SkillCollectionType Type() const = 0;
  /// Entries may be empty.
  const std::vector<Ref<Skill>>& Skills() const { return skills_; }
  /// With `related`, also a held skill's follow-up or rune of that id.
  Ref<Skill> GetSkillById(int skillId, bool related) const;

  /// The one held already, or a new one; empty if there is no such skill.
  Ref<Skill> AddSkill(int skillId);
  /// Returns `skill`, even if it isn't added because its id is held already.
  Ref<Skill> AddSkill(const Ref<Skill>& skill);

  /// Fills it from the configuration.
  virtual void InitByPrototype() {}
  virtual void CopyFrom(const SkillCollection& other);
  virtual void Clear();
  /// Keeps the normal attacks.
  virtual void ClearSkillsWithoutDefault();
  virtual void Release() { Clear(); }

  Handle<Character> ParentChara;

 protected:
  /// Without the empty entries; a copy, so the collection may change during a walk.
  std::vector<Ref<Skill>> HeldSkills() const;

  std::vector<Ref<Skill>> skills_;
};

/// Every skill that the character has or could learn; one that isn't learnt has level 0.
class SkillBag final : public SkillCollection {
 public:
  SkillCollectionType Type() const override { return SkillCollectionType::SkillBag; }
  /// Only for the local player, once there is one.
  void InitByPrototype() override;
  /// Sets every level to 0.
  void Reset();

  std::vector<Ref<Skill>> GetNewSkillsByProfesion(int professionId) const;
  /// Those that are learnt or within reach, without follow-ups.
  std::vector<Ref<Skill>> GetSkillsByCurrentRebirth() const;
};

class SkillRuneBag final : public SkillCollection {
 public:
  SkillCollectionType Type() const override { return SkillCollectionType::SkillRuneBag; }
  /// The runes of the skills in the character's skill bag.
  void InitByPrototype() override;
  /// Adds a configured rune that isn't held yet; empty for any other.
  Ref<SkillRune> GetRuneById(int id);
};

struct EquipSkillEventArgs {
  SkillCollectionType BagType = SkillCollectionType::None;
  int Slot = 0;
  Ref<Skill> skill;
};

/// The skills taken into a fight: positions are slots, and a player's start at 1. When it is the local player's, it is
/// broadcast, as a `Handle<EquipableSkillBag>`, with "game_player_init_skillbag" and "game_player_shutdown_skillbag".
class EquipableSkillBag : public SkillCollection {
 public:
  bool IsActive() const { return isActive_; }
  void Active();
  void Deactive();
  /// Activates it and closes the windows of follow-ups.
  void Reset();

  /// The highest usable slot, which for a player depends on the level.
  int SkillMax() const;
  /// The slot's skill, or its follow-up while that is active; may be empty.
  Ref<Skill> GetSkillBySlot(int slot) const;
  /// The same, held by the bag or the skill until either changes.
  const Ref<Skill>& SkillInSlot(int slot) const;
  /// Also finds a follow-up's opener; -1 if it isn't there.
  int GetSlotBySkill(int skillId) const;
  Ref<SkillRune> GetEquipedRune(int slot) const;
  const std::map<int, Ref<SkillRune>>& SkillRunes() const { return runes_; }

  void EquipSkill(const Ref<Skill>& skill, int slot);
  /// An unknown id, such as 0, takes the rune off.
  void EquipRune(int slot, int runeId);
  void PreloadAssets();

  /// Equips the owner's own skills of the same ids.
  void CopyFrom(const SkillCollection& other) override;
  /// Keeps slot 0 and the runes.
  void Clear() override;
  void ClearSkillsWithoutDefault() override;
  void Release() override;
  void ClearEvents() { OnEquipSkill.Clear(); }

  Signal<const EquipSkillEventArgs&> OnEquipSkill;

 private:
  void StopListening();
  void OnActiveNextSkillCallback(const SkillCastEventArgs& args);
  void OnDisableNextSkillCallback(const SkillCastEventArgs& args);

  bool isActive_ = false;
  std::map<int, Ref<SkillRune>> runes_;
};

class PVESkillBag final : public EquipableSkillBag {
 public:
  SkillCollectionType Type() const override { return SkillCollectionType::PVESkillBag; }
  /// An active bag shuts its skills down first.
  void Clear() override;
};

class PVPSkillBag final : public EquipableSkillBag {
 public:
  SkillCollectionType Type() const override { return SkillCollectionType::PVPSkillBag; }
};

}  // namespace tavu
