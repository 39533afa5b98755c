#pragma once

#include "engine/core/handle.h"
#include "game/skills/skill_collection.h"

namespace tavu {

class Buff;
class Character;

/// A character's skills, runes and equip bags.
class SkillManager {
 public:
  static Ref<Skill> CreateSkill(int skillId);
  static Ref<Buff> CreateBuff(int buffId);

  void SetParentChara(Handle<Character> chara);
  SkillCollection& skillBag();
  EquipableSkillBag& pveSkillBag();
  EquipableSkillBag& pvpSkillBag();
  EquipableSkillBag& activeEquipBag();
  void SetActiveEquipBag(bool isPVP);
  const Ref<Skill>& DefaultSkill() const;
  int SkillPower() const;

  Ref<Skill> AddSkill(int skillId, int skillLevel);
  void EquipSkill(SkillCollectionType type, int skillId, int slot);
  void ClearSkills(bool clearDefault);
  void UpdateByStorage();
  void CopyFrom(SkillManager& other);
  void PreloadAssets();
  void Release();
};

}  // namespace tavu
