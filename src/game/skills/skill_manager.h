#pragma once

#include "engine/core/ordered_map.h"
#include "game/skills/skill_collection.h"

namespace tavu {

class Buff;
class CostCollection;
class ObjectiveCollection;
class QuestSkillLevelup;
struct rune_config;
struct rune_info;
struct skill_config;
struct skill_info;
template <class T>
class RecordList;

/// A character's skills, runes and equip bags. Its static side makes every skill, rune and buff of the game, with the
/// configured patches applied.
class SkillManager : public Tracked {
 public:
  /// The local player's.
  static SkillManager& Instance();

  // These are empty for an unknown id, which only `CreateSkill` logs.
  static Ref<Skill> CreateSkill(int skillId);
  static Ref<Skill> CreateSkillByPrototype(const skill_config& config);
  static Ref<SkillRune> CreateRune(int runeId);
  static Ref<SkillRune> CreateRuneByPrototype(const rune_config& config);
  static Ref<Buff> CreateBuff(int buffId);
  static Ref<Skill> CreateEmptySkill();
  static Ref<SkillRune> CreateEmptyRune();
  static void UpdateSkillPatchConfig();

  Handle<Character> ParentChara() const { return parent_; }
  void SetParentChara(Handle<Character> chara);

  /// Each is made and filled on first use. Empty for `None`.
  Ref<SkillCollection> GetSkillBag(SkillCollectionType type);
  SkillBag& skillBag();
  SkillRuneBag& skillRuneBag();
  EquipableSkillBag& skillBagPVE();
  EquipableSkillBag& skillBagPVP();

  /// With none active yet, this activates the PVE bag.
  EquipableSkillBag& activeEquipBag();
  /// Empty while none is active.
  EquipableSkillBag* ActiveBagIfAny() const { return activeSkillBag_.Get(); }
  void SetActiveEquipBag(bool pvp);
  bool IsPVPBagChosen() const;

  /// The normal attack; may be empty.
  const Ref<Skill>& DefaultSkill() const { return defaultSkill_; }
  void SetDefaultSkill(const Ref<Skill>& skill) { defaultSkill_ = skill; }
  Ref<Skill> GetEquipedSkill(SkillCollectionType type, int slot);
  /// In the skill bag, or else in the rune bag; may be empty.
  Ref<Skill> FindSkillOrRune(int skillId);
  /// A level of 0 leaves the skill's as it is. Empty if there is no such skill.
  Ref<Skill> AddSkill(int skillId, int skillLevel);
  /// Only a skill or rune that is learnt.
  void EquipSkill(SkillCollectionType type, int skillId, int slot);
  void ClearSkills(bool clearDefault);
  void CopyFrom(SkillManager& other);
  void PreloadAssets();
  void Release();
  void ClearEvents() { OnEquipSkill.Clear(); }

  /// Follows the account's skill and rune records.
  void RegisterServerEvents();
  void UnRegisterServerEvents();
  /// Applies the stored records of this character.
  void UpdateByStorage();
  void UpdateByStorage(const RecordList<skill_info>& skills);
  void UpdateByStorage(const RecordList<rune_info>& runes);

  /// What the runes in the PVE bag are worth.
  int SkillPower() const { return skillPower_; }
  int UpdatePower();

  /// Refills the groups of skill and rune quests.
  void InitQuest();
  /// Of the skill's next level; null if it has none that the character can reach.
  ObjectiveCollection* GetSkillLevelupCondition(int skillId);
  CostCollection* GetSkillLevelupCost(int skillId);
  /// Empty unless the rune bag holds the rune.
  Ref<CostCollection> GetRuneUnlockCost(int runeId);

  /// From both equip bags.
  Signal<const EquipSkillEventArgs&> OnEquipSkill;

 private:
  /// The bag of that type, which is left empty if it has to be made.
  Ref<SkillCollection> OpenBag(SkillCollectionType type);
  /// `GetSkillBag`'s, until another bag is made.
  const Ref<SkillCollection>& Bag(SkillCollectionType type);
  /// Those made so far, the ones that own their skills first.
  std::vector<Ref<SkillCollection>> Bags() const;
  void ApplyRecord(const skill_info& info);
  void RefreshPower();
  void OnServerSkillsUpdate();
  void OnServerRunesUpdate();
  Ref<QuestSkillLevelup> NextLevelQuest(int skillId);

  Handle<Character> parent_;
  Ref<Skill> defaultSkill_;
  OrderedMap<SkillCollectionType, Ref<SkillCollection>> skillBags_;
  Handle<EquipableSkillBag> activeSkillBag_;
  int skillPower_ = 0;
};

}  // namespace tavu
