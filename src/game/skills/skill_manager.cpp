/*
 * Keeps one character's skills, runes and equipped sets in bags that are opened on first use.
 * Stored records fill the bags, skills before runes, because a rune takes its level from its
 * related skill. One of the two equip bags, PVE or PVP, is active at a time. Changes to the stored
 * records lead to a new power sum, and level-up quests are built when first asked for.
 */
#include "game/skills/skill_manager.h"

#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "game/character/player.h"
#include "game/events.h"
#include "game/player/items/cost.h"
#include "game/player/items/item_manager.h"
#include "game/player/player_manager.h"
#include "game/player/quests/quest.h"
#include "game/player/quests/quest_manager.h"
#include "game/skills/skill.h"
#include "shell/notify_mgr.h"
#include "shell/scene_pool.h"

namespace tavu {
namespace {

constexpr int kPreloadedProjectiles = 3;

// The reference cast throws if the skill group has another type, so callers get a valid group or
// an exception.
SkillQuests& SkillQuestGroup() {
  return dynamic_cast<SkillQuests&>(QuestManager::Instance().GetQuests(QuestType::Skill));
}

}  // namespace

SkillManager& SkillManager::Instance() { return PlayerManager::LocalPlayer()->SkillMgr(); }

// Bags opened later take the parent in `OpenBag`.
void SkillManager::SetParentChara(Handle<Character> chara) {
  parent_ = chara;
  for (const auto& [type, bag] : skillBags_) bag->ParentChara = chara;
}

// Doesn't run `InitByPrototype`, so `CopyFrom` can use it for bags whose content comes from
// elsewhere. `Bag` is the way in for normal use.
Ref<SkillCollection> SkillManager::OpenBag(SkillCollectionType type) {
  if (skillBags_.contains(type)) return skillBags_.at(type);
  const Ref<SkillCollection> bag = SkillCollection::CreateBag(type);
  if (!bag) return nullptr;
  bag->ParentChara = parent_;
  if (const auto equipBag = bag.As<EquipableSkillBag>()) {
    // Passes the bag's signal on, so listeners need only the manager's. A bag that is already open
    // returns above, which keeps this to one subscription.
    equipBag->OnEquipSkill.Add(this, [this](const EquipSkillEventArgs& args) { OnEquipSkill.Raise(args); });
  }
  return skillBags_[type] = bag;
}

Ref<SkillCollection> SkillManager::GetSkillBag(SkillCollectionType type) { return Bag(type); }

// The skills' checks ask for the bags of every fighter many times a frame.
const Ref<SkillCollection>& SkillManager::Bag(SkillCollectionType type) {
  if (const auto found = skillBags_.find(type); found != skillBags_.end()) return found->second;
  // Gives the returned reference something to refer to when there is no bag.
  static const Ref<SkillCollection> kNone;
  const Ref<SkillCollection> bag = OpenBag(type);
  if (!bag) return kNone;
  // The bag is already in the map, so a call for the same type from in here finds it and doesn't
  // start over.
  bag->InitByPrototype();
  // Returns the map's own entry, since the local `bag` ends with this call.
  return skillBags_.at(type);
}

SkillBag& SkillManager::skillBag() { return static_cast<SkillBag&>(*Bag(SkillCollectionType::SkillBag)); }

SkillRuneBag& SkillManager::skillRuneBag() {
  return static_cast<SkillRuneBag&>(*Bag(SkillCollectionType::SkillRuneBag));
}

EquipableSkillBag& SkillManager::skillBagPVE() {
  return static_cast<EquipableSkillBag&>(*Bag(SkillCollectionType::PVESkillBag));
}

EquipableSkillBag& SkillManager::skillBagPVP() {
  return static_cast<EquipableSkillBag&>(*Bag(SkillCollectionType::PVPSkillBag));
}

EquipableSkillBag& SkillManager::activeEquipBag() {
  if (EquipableSkillBag* bag = activeSkillBag_.Get()) return *bag;
  // With no bag chosen, PVE is the default.
  SetActiveEquipBag(false);
  return *activeSkillBag_;
}

void SkillManager::SetActiveEquipBag(bool pvp) {
  EquipableSkillBag& bag = pvp ? skillBagPVP() : skillBagPVE();
  // Choosing the active bag again does nothing, so it isn't switched off and on.
  if (activeSkillBag_ == &bag) return;
  if (activeSkillBag_) activeSkillBag_->Deactive();
  activeSkillBag_ = &bag;
  bag.Active();
}

bool SkillManager::IsPVPBagChosen() const {
  const EquipableSkillBag* bag = activeSkillBag_.Get();
  return bag && bag->Type() == SkillCollectionType::PVPSkillBag;
}

Ref<Skill> SkillManager::GetEquipedSkill(SkillCollectionType type, int slot) {
  // A type that isn't an equip bag gives null here, and so no skill.
  const auto bag = GetSkillBag(type).As<EquipableSkillBag>();
  return bag ? bag->GetSkillBySlot(slot) : nullptr;
}

Ref<Skill> SkillManager::FindSkillOrRune(int skillId) {
  // If a skill and a rune share an id, the skill wins.
  const Ref<Skill> skill = skillBag().GetSkillById(skillId, true);
  return skill ? skill : skillRuneBag().GetSkillById(skillId, true);
}

Ref<Skill> SkillManager::AddSkill(int skillId, int skillLevel) {
  const Ref<Skill> skill = skillBag().AddSkill(skillId);
  if (!skill) return nullptr;
  // A level of 0 or less leaves the skill at the level it came with.
  if (skillLevel > 0) skill->SetLevel(skillLevel);
  if (skill->Type() == SkillType::NormalAttck) {
    defaultSkill_ = skill;
    skill->IsActive = true;
  }
  // The rune is then in both bags as the same object.
  if (skill->BaseType == SkillBaseType::Rune) skillRuneBag().AddSkill(skill);
  return skill;
}

void SkillManager::EquipSkill(SkillCollectionType type, int skillId, int slot) {
  const Ref<Skill> skill = FindSkillOrRune(skillId);
  const auto bag = GetSkillBag(type).As<EquipableSkillBag>();
  // A skill at level 0 can't be equipped.
  if (bag && skill && skill->Level() != 0) bag->EquipSkill(skill, slot);
}

// A copy in enum order, so callers can open bags while they loop, and the order doesn't depend on
// the map.
std::vector<Ref<SkillCollection>> SkillManager::Bags() const {
  std::vector<Ref<SkillCollection>> bags;
  for (const SkillCollectionType type : EnumValues<SkillCollectionType>()) {
    if (skillBags_.contains(type)) bags.push_back(skillBags_.at(type));
  }
  return bags;
}

void SkillManager::ClearSkills(bool clearDefault) {
  if (clearDefault) defaultSkill_ = nullptr;
  for (const Ref<SkillCollection>& bag : Bags()) {
    if (clearDefault) bag->Clear();
    // After `Clear`, this takes a recycled normal attack out of an equip bag's slot 0.
    bag->ClearSkillsWithoutDefault();
  }
}

void SkillManager::CopyFrom(SkillManager& other) {
  // Read before `Release`, which forgets the active bag.
  const bool wasChosen = static_cast<bool>(activeSkillBag_);
  const bool wasPVP = IsPVPBagChosen();
  Release();
  OpenBag(SkillCollectionType::SkillBag)->CopyFrom(other.skillBag());
  OpenBag(SkillCollectionType::SkillRuneBag)->CopyFrom(other.skillRuneBag());
  // Covers only the equip bags that the other side has opened.
  for (const Ref<SkillCollection>& bag : other.Bags()) {
    if (bag.As<EquipableSkillBag>()) GetSkillBag(bag->Type())->CopyFrom(*bag);
  }
  for (const Ref<Skill>& skill : skillBag().Skills()) {
    // The skills didn't come through `AddSkill`, so the default is looked for here. The first
    // normal attack found is taken.
    if (!defaultSkill_ && skill && skill->Type() == SkillType::NormalAttck) defaultSkill_ = skill;
  }
  if (wasChosen) SetActiveEquipBag(wasPVP);
}

void SkillManager::PreloadAssets() {
  skillBagPVE().PreloadAssets();
  skillBagPVP().PreloadAssets();
  ScenePool::CreatePool("DummyProjectile", kPreloadedProjectiles);
}

void SkillManager::Release() {
  // The bags stay in the map and are used again.
  for (const Ref<SkillCollection>& bag : Bags()) bag->Release();
  defaultSkill_ = nullptr;
  activeSkillBag_.Reset();
}

void SkillManager::RegisterServerEvents() {
  // Makes a second registration harmless: without it, each update would be handled twice.
  UnRegisterServerEvents();
  NotifyMgr::AddListener(Events::StorageMySkillInfoArr, this, &SkillManager::OnServerSkillsUpdate);
  NotifyMgr::AddListener(Events::StorageMyRuneInfoArr, this, &SkillManager::OnServerRunesUpdate);
}

void SkillManager::UnRegisterServerEvents() { NotifyMgr::RemoveListeners(this); }

void SkillManager::OnServerSkillsUpdate() { UpdateByStorage(DataStorage::Instance().my_skill_info_arr); }

void SkillManager::OnServerRunesUpdate() { UpdateByStorage(DataStorage::Instance().my_rune_info_arr); }

void SkillManager::UpdateByStorage() {
  const DataStorage& store = DataStorage::Instance();
  const int uid = parent_->UID;
  // The player's own character has its own record lists; others are found by uid. A character
  // without an entry keeps its bags as they are.
  if (store.my_character_info && store.my_character_info->id == uid) {
    OnServerSkillsUpdate();
    OnServerRunesUpdate();
    return;
  }
  if (store.dict_skill_info_arr.Contains(uid)) UpdateByStorage(store.dict_skill_info_arr.Get(uid));
  if (store.dict_rune_info_arr.Contains(uid)) UpdateByStorage(store.dict_rune_info_arr.Get(uid));
}

void SkillManager::UpdateByStorage(const RecordList<skill_info>& skills) {
  // The equip bags are emptied too, so a slot that no record names ends up empty.
  skillBagPVE().Clear();
  skillBagPVP().Clear();
  skillBag().Reset();
  for (const Ref<skill_info>& info : skills) ApplyRecord(*info);
  RefreshPower();
}

void SkillManager::ApplyRecord(const skill_info& info) {
  const Ref<Skill> skill = skillBag().AddSkill(info.skill_id);
  if (!skill) return;
  skill->UpdateByStorage(info);
  const auto equip = [&](EquipableSkillBag& bag, int slot, int runeId) {
    // A slot of 0 or less means that the skill isn't equipped in that bag. The two bags are judged
    // separately, so one skill can sit in PVE slot 2 and in no PVP slot.
    if (slot <= 0) return;
    bag.EquipSkill(skill, slot);
    bag.EquipRune(slot, runeId);
  };
  equip(skillBagPVE(), info.slot_id, info.rune_id);
  equip(skillBagPVP(), info.pvp_slot_id, info.pvp_rune_id);
  // Read after both equips, since those assign the rune.
  if (const Ref<Skill>& rune = skill->RuneSkill()) rune->SetLevel(info.skill_level);
}

// Nothing is cleared here, so a rune without a record keeps its state.
void SkillManager::UpdateByStorage(const RecordList<rune_info>& runes) {
  for (const Ref<rune_info>& info : runes) {
    const Ref<Skill> rune = skillRuneBag().GetSkillById(info->rune_id, true);
    if (!rune) continue;
    if (const Ref<Skill> related = skillBag().GetSkillById(rune->RelatedSkillId, true))
      rune->SetLevel(related->Level());
    // Comes after the related skill's level, so the record has the last word.
    rune->UpdateByStorage(*info);
  }
  RefreshPower();
}

void SkillManager::RefreshPower() {
  parent_->PowerDirty = true;
  UpdatePower();
}

// Only runes on skills in the PVE bag count; PVP ones add nothing. Runes worth 120 and 80 give
// 200, and the change event is raised once, not again while the sum stays 200.
int SkillManager::UpdatePower() {
  const int before = std::exchange(skillPower_, 0);
  for (const Ref<Skill>& skill : skillBagPVE().Skills()) {
    // Equip slots can be empty, and a skill can be without a rune.
    const Ref<SkillRune> rune = skill ? skill->RuneSkill().As<SkillRune>() : nullptr;
    if (!rune) continue;
    if (const auto row = PrototypeStorage::Instance().dict_rune_levelup_config.Get(rune->RuneLevel)) {
      skillPower_ += row->battle_power;
    }
  }
  if (skillPower_ != before) parent_->TriggerPowerChangeEvent();
  return skillPower_;
}

void SkillManager::InitQuest() {
  const PrototypeStorage& tables = PrototypeStorage::Instance();
  SkillQuests& skillQuests = SkillQuestGroup();
  skillQuests.Clear();
  for (const Ref<skill_unlock_config>& row : tables.dict_skill_unlock_config) {
    // Takes only rows for the character's class whose skill is in the bag, so the bags have to be
    // filled first.
    if (row->career == static_cast<int>(parent_->ClassType) && skillBag().GetSkillById(row->skill_id, true)) {
      skillQuests.AddQuestByPrototype(*row);
    }
  }
  auto& runeQuests = dynamic_cast<RuneQuests&>(QuestManager::Instance().GetQuests(QuestType::Rune));
  runeQuests.Clear();
  for (const Ref<rune_config>& row : tables.dict_rune_config) {
    if (skillRuneBag().GetSkillById(row->id, true)) runeQuests.AddQuestByPrototype(*row);
  }
  skillQuests.Init();
}

Ref<QuestSkillLevelup> SkillManager::NextLevelQuest(int skillId) {
  const Ref<Skill> skill = skillBag().GetSkillById(skillId, true);
  if (!skill) return nullptr;
  // An empty group is taken as not built yet, so a character without matching rows builds it again
  // at each call.
  if (SkillQuestGroup().Count() == 0) InitQuest();
  return SkillQuestGroup().GetQuest(skillId, skill->Level(), parent_->RebirthLevel());
}

ObjectiveCollection* SkillManager::GetSkillLevelupCondition(int skillId) {
  const Ref<QuestSkillLevelup> quest = NextLevelQuest(skillId);
  // The objectives belong to the quest. Don't keep the pointer past the next `InitQuest`, which
  // clears the group. The same goes for the costs below.
  return quest ? &quest->Objectives() : nullptr;
}

CostCollection* SkillManager::GetSkillLevelupCost(int skillId) {
  const Ref<QuestSkillLevelup> quest = NextLevelQuest(skillId);
  return quest ? &quest->Costs() : nullptr;
}

Ref<CostCollection> SkillManager::GetRuneUnlockCost(int runeId) {
  const Ref<rune_config> row = PrototypeStorage::Instance().dict_rune_config.Get(runeId);
  if (!row || !skillRuneBag().GetSkillById(runeId, true)) return nullptr;
  // A new collection for each call, so the caller may keep it, unlike the skill costs above.
  return MakeRef<CostCollection>(ItemManager::CreateCostByString(row->cost));
}

}  // namespace tavu
