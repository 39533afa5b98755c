/*
 * Keeps a character's equipped skills in a list indexed by slot, with runes in a map under the
 * same numbers. Active prepares the skills and subscribes to the owner's follow-up events, and
 * Deactive undoes both. Those events switch IsActive on the bag's skills, and slot lookups then
 * return an active follow-up in place of the skill it belongs to. Slots beyond what the owner's
 * level unlocks may be filled but aren't returned.
 */
#include "game/events.h"
#include "game/skills/skill_collection.h"

#include <algorithm>

#include "data/prototype_storage.h"
#include "engine/core/log.h"
#include "game/character/character.h"
#include "game/character/entity_level.h"
#include "game/skills/skill.h"
#include "game/skills/skill_manager.h"
#include "shell/notify_mgr.h"

namespace tavu {
namespace {

/// For all but players, whose slots unlock with their level.
constexpr int kDefaultSlotCount = 4;

// Returns a reference, so the empty case needs an object that outlives the call.
const Ref<Skill>& ActiveFollowUp(const Ref<Skill>& skill) {
  static const Ref<Skill> kNone;
  return skill && skill->NextSkill && skill->NextSkill->IsActive ? skill->NextSkill : kNone;
}

void InitFor(Skill& skill, const Ref<Character>& owner) {
  skill.Init(owner);
  skill.SetCaster(owner);
}

}  // namespace

void EquipableSkillBag::Active() {
  // Makes repeated calls harmless; a second pass would add the two listeners again.
  if (isActive_) return;
  const Ref<Character> owner = RefTo(ParentChara.Get());
  for (const Ref<Skill>& skill : HeldSkills()) {
    InitFor(*skill, owner);
    if (const Ref<Skill> rune = skill->RuneSkill()) InitFor(*rune, owner);
  }
  owner->OnActiveNextSkill.Add(this, &EquipableSkillBag::OnActiveNextSkillCallback);
  owner->OnDisableNextSkill.Add(this, &EquipableSkillBag::OnDisableNextSkillCallback);
  isActive_ = true;
  if (owner->IsLocalPlayer()) NotifyMgr::Broadcast(Events::GamePlayerInitSkillbag, Handle(this));
}

void EquipableSkillBag::Deactive() {
  if (!isActive_) return;
  // Comes before the shutdowns, so that follow-up events raised during them no longer reach this
  // bag.
  StopListening();
  for (const Ref<Skill>& skill : HeldSkills()) {
    skill->Shutdown();
    if (const Ref<Skill> rune = skill->RuneSkill()) rune->Shutdown();
  }
  if (ParentChara->IsLocalPlayer()) NotifyMgr::Broadcast(Events::GamePlayerShutdownSkillbag, Handle(this));
}

void EquipableSkillBag::StopListening() {
  isActive_ = false;
  // The owner may already be gone, in which case only the flag is left to clear.
  if (!ParentChara) return;
  ParentChara->OnActiveNextSkill.RemoveAll(this);
  ParentChara->OnDisableNextSkill.RemoveAll(this);
}

// Puts every slot back to its first skill by switching off the follow-up that is active now.
void EquipableSkillBag::Reset() {
  Active();
  for (const Ref<Skill>& skill : HeldSkills()) {
    if (const Ref<Skill> followUp = ActiveFollowUp(skill)) followUp->DisableThisSkillAndActiveParentSkill();
  }
}

void EquipableSkillBag::OnActiveNextSkillCallback(const SkillCastEventArgs& args) {
  if (const Ref<Skill> skill = GetSkillById(args.skill->Id(), true)) skill->IsActive = true;
}

void EquipableSkillBag::OnDisableNextSkillCallback(const SkillCastEventArgs& args) {
  if (const Ref<Skill> skill = GetSkillById(args.skill->Id(), true)) skill->IsActive = false;
}

// The result is the highest usable slot number, not a count, because callers compare slots with it
// and slot 0 is always within it. The highest threshold is tested first: with unlock levels 1, 10
// and 20, a level 12 player gets 2.
int EquipableSkillBag::SkillMax() const {
  if (!ParentChara || ParentChara->CharaType() != CharacterType::Player) return kDefaultSlotCount;
  const Ref<skill_slot_unlock_setting>& setting = PrototypeStorage::Instance().s_skill_slot_unlock_setting;
  if (!setting) return kDefaultSlotCount;
  const int level = ParentChara->Level().Level();
  if (level >= setting->skill_slot_3_unlock_level) return 3;
  if (level >= setting->skill_slot_2_unlock_level) return 2;
  return level >= setting->skill_slot_1_unlock_level ? 1 : 0;
}

Ref<Skill> EquipableSkillBag::GetSkillBySlot(int slot) const { return SkillInSlot(slot); }

// An active follow-up of the rune wins over one of the skill, and the skill itself comes last. The
// reference may point into `skills_`, so it must not be kept across a call that resizes the list.
const Ref<Skill>& EquipableSkillBag::SkillInSlot(int slot) const {
  static const Ref<Skill> kNone;
  if (slot < 0 || slot >= std::ssize(skills_) || !skills_[slot] || slot > SkillMax()) return kNone;
  const Ref<Skill>& skill = skills_[slot];
  if (const Ref<Skill>& followUp = ActiveFollowUp(skill->RuneSkill())) return followUp;
  if (const Ref<Skill>& followUp = ActiveFollowUp(skill)) return followUp;
  return skill;
}

// Also matches the id of the skill's next active skill, so a follow-up resolves to the slot of its
// parent. Gives -1 if nothing matches, and doesn't check whether the slot is unlocked.
int EquipableSkillBag::GetSlotBySkill(int skillId) const {
  const auto found = std::ranges::find_if(skills_, [=](const Ref<Skill>& skill) {
    return skill && (skill->Id() == skillId || skill->NextActiveSkillId == skillId);
  });
  return found != skills_.end() ? static_cast<int>(found - skills_.begin()) : -1;
}

Ref<SkillRune> EquipableSkillBag::GetEquipedRune(int slot) const {
  const auto found = runes_.find(slot);
  return found != runes_.end() && slot <= SkillMax() ? found->second : nullptr;
}

void EquipableSkillBag::EquipSkill(const Ref<Skill>& skill, int slot) {
  // One slot past the limit is accepted: a player with 2 unlocked can fill slot 3, which stays
  // hidden from GetSkillBySlot until the level rises.
  if (!skill || slot > SkillMax() + 1) return;
  if (slot < 0) return LogError("Equip Skill Slot Error! Slot = {}", slot);
  // The reference may be to an entry of the list that grows.
  const Ref<Skill> equipped = skill;
  if (slot >= std::ssize(skills_)) skills_.resize(slot + 1);
  skills_[slot] = equipped;
  const Ref<Character> owner = RefTo(ParentChara.Get());
  equipped->SetCaster(owner);
  // In an inactive bag this is left to Active, which initialises all held skills.
  if (isActive_) equipped->Init(owner);
  OnEquipSkill.Raise({Type(), slot, equipped});
}

// Slot 0 takes no rune. An id that the rune bag doesn't know gives an empty rune, which is stored
// and passed on like any other and so takes the old one off. The rune is remembered even if the
// slot has no skill yet.
void EquipableSkillBag::EquipRune(int slot, int runeId) {
  if (slot < 1 || slot > SkillMax()) return;
  const Ref<SkillRune> rune = ParentChara->SkillMgr().skillRuneBag().GetRuneById(runeId);
  if (rune) rune->Init(RefTo(ParentChara.Get()));
  runes_[slot] = rune;
  const Ref<Skill> skill = GetSkillBySlot(slot);
  if (!skill) return;
  if (rune) rune->SetLevel(skill->Level());
  skill->SetRuneSkill(rune, Type() == SkillCollectionType::PVPSkillBag);
}

void EquipableSkillBag::PreloadAssets() {
  for (const Ref<Skill>& skill : HeldSkills()) skill->PreloadAssets();
}

// Equips the owner's own skills with the same ids, so the two bags don't share objects unless they
// share an owner. An empty slot in `other`, or an id the owner lacks, leaves this bag's slot as it
// was.
void EquipableSkillBag::CopyFrom(const SkillCollection& other) {
  SkillManager& own = ParentChara->SkillMgr();
  for (int slot = 0; slot < std::ssize(other.Skills()); ++slot) {
    if (const Ref<Skill> skill = other.Skills()[slot]) EquipSkill(own.FindSkillOrRune(skill->Id()), slot);
  }
}

void EquipableSkillBag::Clear() {
  // Slot 0 survives, and the runes stay in their map.
  if (skills_.size() > 1) skills_.resize(1);
}

void EquipableSkillBag::ClearSkillsWithoutDefault() {
  for (Ref<Skill>& skill : skills_) {
    // Emptied rather than erased, since erasing would shift later skills into other slots.
    if (skill && skill->Type() != SkillType::NormalAttck) skill = nullptr;
  }
  // A rune that is back in its pool may be handed out again, so the bag must not hold on to it.
  std::erase_if(runes_, [](const auto& entry) { return entry.second && entry.second->IsInPool(); });
}

void EquipableSkillBag::Release() {
  StopListening();
  skills_.clear();
  runes_.clear();
}

void PVESkillBag::Clear() {
  if (IsActive()) {
    // Has to run before the base class drops the references, after which the bag can't reach these
    // skills.
    for (const Ref<Skill>& skill : HeldSkills()) skill->Shutdown();
  }
  EquipableSkillBag::Clear();
}

}  // namespace tavu
