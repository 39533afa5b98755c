/*
 * Keeps a character's skills and runes in ordered lists, and fills those lists from the
 * configuration tables. Additions by id go through GetSkillById, so an id that is already held,
 * even as a follow-up or a rune, yields the existing object. The skill bag has to be filled before
 * the rune bag, which picks its runes by looking up their skills there. Clearing recycles the
 * skills as well as dropping them, so other holders of the same references are left with recycled
 * objects.
 */
#include "game/skills/skill_collection.h"

#include <algorithm>

#include "data/prototype_storage.h"
#include "game/character/character.h"
#include "game/character/evolve.h"
#include "game/player/player_manager.h"
#include "game/skills/skill.h"
#include "game/skills/skill_manager.h"

namespace tavu {
namespace {

Ref<skill_unlock_config> FirstUnlockRow(const Skill& skill) {
  return PrototypeStorage::Instance().dict_skill_unlock_config.Find(&skill_unlock_config::skill_id, skill.Id());
}

// Without an unlock row a skill is out of reach. A character without a profession counts as
// profession level 0.
bool IsWithinReach(const Skill& skill, Character& chara) {
  const Ref<skill_unlock_config> row = FirstUnlockRow(skill);
  if (!row || chara.RebirthLevel() < row->reborn) return false;
  const Ref<Profession> profession = chara.profession();
  return (profession ? profession->ProfessionLevel : 0) >= ProfessionLevelOf(row->profession);
}

}  // namespace

Ref<SkillCollection> SkillCollection::CreateBag(SkillCollectionType type) {
  switch (type) {
    case SkillCollectionType::SkillBag:
      return MakeRef<SkillBag>();
    case SkillCollectionType::SkillRuneBag:
      return MakeRef<SkillRuneBag>();
    case SkillCollectionType::PVESkillBag:
      return MakeRef<PVESkillBag>();
    case SkillCollectionType::PVPSkillBag:
      return MakeRef<PVPSkillBag>();
    default:
      return nullptr;
  }
}

std::vector<Ref<Skill>> SkillCollection::HeldSkills() const {
  std::vector<Ref<Skill>> held = skills_;
  std::erase(held, nullptr);
  return held;
}

Ref<Skill> SkillCollection::GetSkillById(int skillId, bool related) const {
  const auto matches = [=](const Ref<Skill>& skill) { return skill && skill->Id() == skillId; };
  // Entries are searched in order, so with `related` an earlier entry's follow-up or rune wins
  // over a later entry of the same id.
  for (const Ref<Skill>& skill : skills_) {
    if (matches(skill)) return skill;
    if (!skill || !related) continue;
    if (matches(skill->NextSkill)) return skill->NextSkill;
    if (matches(skill->RuneSkill())) return skill->RuneSkill();
  }
  return nullptr;
}

Ref<Skill> SkillCollection::AddSkill(int skillId) {
  const Ref<Skill> held = GetSkillById(skillId, true);
  return held ? held : AddSkill(SkillManager::CreateSkill(skillId));
}

Ref<Skill> SkillCollection::AddSkill(const Ref<Skill>& skill) {
  // An empty skill, as from an unknown id, is not stored but handed back, so the caller gets the
  // empty reference.
  if (skill && !GetSkillById(skill->Id(), true)) skills_.push_back(skill);
  return skill;
}

void SkillCollection::CopyFrom(const SkillCollection& other) {
  // The source is read only after this, so `other` must be a different collection.
  Clear();
  for (const Ref<Skill>& skill : other.HeldSkills()) {
    const Ref<Skill> copy = skill->Clone();
    skills_.push_back(copy);
    if (!copy) continue;
    // Left active, it would never be initialised for its new owner.
    copy->IsActive = copy->IsActive && copy->Type() == SkillType::NormalAttck;
    copy->SetCaster(RefTo(ParentChara.Get()));
  }
}

void SkillCollection::Clear() {
  for (const Ref<Skill>& skill : HeldSkills()) skill->Recycle();
  skills_.clear();
}

void SkillCollection::ClearSkillsWithoutDefault() {
  for (const Ref<Skill>& skill : HeldSkills()) {
    if (skill->Type() == SkillType::NormalAttck) {
      // What these link to is about to be recycled.
      skill->PVERuneSkill = skill->PVPRuneSkill = nullptr;
      // Normal attacks chained to each other keep their link, as both ends stay.
      if (skill->NextSkill && skill->NextSkill->Type() != SkillType::NormalAttck) skill->NextSkill = nullptr;
    } else {
      // `skill` refers into the copied list, which keeps the object alive between the erase and
      // the recycling.
      std::erase(skills_, skill);
      skill->Recycle();
    }
  }
}

void SkillBag::InitByPrototype() {
  // Other characters return before Clear, so whatever their bag holds stays.
  if (PlayerManager::Instance() && !ParentChara->IsLocalPlayer()) return;
  Clear();
  if (ParentChara->ClassType == CharacterClassType::None) return;
  for (const Ref<skill_config>& row : PrototypeStorage::Instance().dict_skill_config) {
    // A row that is already reachable as an earlier skill's follow-up or rune gets no entry of its
    // own.
    if (row->career == static_cast<int>(ParentChara->ClassType)) AddSkill(row->id);
  }
}

void SkillBag::Reset() {
  for (const Ref<Skill>& skill : HeldSkills()) skill->SetLevel(0);
}

std::vector<Ref<Skill>> SkillBag::GetNewSkillsByProfesion(int professionId) const {
  std::vector<Ref<Skill>> skills = HeldSkills();
  std::erase_if(skills, [=](const Ref<Skill>& skill) {
    const Ref<skill_unlock_config> row = FirstUnlockRow(*skill);
    return !row || row->profession != professionId;
  });
  return skills;
}

std::vector<Ref<Skill>> SkillBag::GetSkillsByCurrentRebirth() const {
  std::vector<Ref<Skill>> skills = HeldSkills();
  std::erase_if(skills, [this](const Ref<Skill>& skill) {
    // Follow-ups go whatever their level. A learnt skill stays even if its unlock row is out of
    // reach; only level 0 has to pass IsWithinReach.
    return skill->ParentSkillId > 0 || (skill->Level() <= 0 && !IsWithinReach(*skill, *ParentChara));
  });
  return skills;
}

void SkillRuneBag::InitByPrototype() {
  Clear();
  const SkillBag& learnt = ParentChara->SkillMgr().skillBag();
  for (const Ref<rune_config>& row : PrototypeStorage::Instance().dict_rune_config) {
    // Called for its side effect: looking up a configured rune that isn't held adds it.
    if (learnt.GetSkillById(row->skillid, true)) GetRuneById(row->id);
  }
}

Ref<SkillRune> SkillRuneBag::GetRuneById(int id) {
  if (Ref<SkillRune> held = GetSkillById(id, true).As<SkillRune>()) return held;
  const Ref<rune_config> row = PrototypeStorage::Instance().dict_rune_config.Get(id);
  return row ? AddSkill(SkillManager::CreateRuneByPrototype(*row)).As<SkillRune>() : nullptr;
}

}  // namespace tavu
