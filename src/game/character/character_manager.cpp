/*
 * Builds each kind of character from config rows, stored records and templates. Shared helpers
 * take an object from the pool and set its master, asset and parts in a fixed order. The public
 * functions find the template, call a helper and then add what their own rows or records hold,
 * such as names, levels, bonuses and skills. A failed lookup returns null before anything is taken
 * from the pool.
 */
#include "game/character/character_manager.h"

#include "data/conditions/data_parser_helper.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/core/log.h"
#include "game/actors/actor_manager.h"
#include "game/character/bystanders.h"
#include "game/character/character_database.h"
#include "game/character/entity_level.h"
#include "game/character/monster.h"
#include "game/character/player.h"
#include "game/character/stats/character_stats.h"
#include "game/player/equipment/equipment_slots.h"
#include "game/player/items/inventory_manager.h"
#include "game/player/pets/pet.h"
#include "game/player/pets/pet_manager.h"
#include "game/player/star_formation_manager.h"
#include "game/skills/skill.h"
#include "game/skills/skill_manager.h"

namespace tavu::CharacterManager {
namespace {

// A fight pet sees the whole field.
constexpr float kFightPetSightRange = 1000;

const PrototypeStorage& Tables() { return PrototypeStorage::Instance(); }

Ref<CharacterAsset> TemplateOf(int templateId) { return CharacterDatabase::Instance().GetById(templateId); }

// The pool key is the id of the template, not of the monster or pet row, so two monsters that
// share a template draw from the same pool entry.
template <class Kind>
Ref<Kind> Take(const CharacterAsset& asset) {
  return ObjectPool<Kind>::Instance().GetObjectFromPoolById(asset.Id);
}

// The master is set before `InitWithAsset` so that it is already known when the stats are laid
// out. A null asset gives null, which lets callers pass a failed lookup straight in.
template <class Kind>
Ref<Kind> Make(const Ref<CharacterAsset>& asset, int statId = 0, const Ref<Character>& master = nullptr) {
  if (!asset) return nullptr;
  const Ref<Kind> chara = Take<Kind>(*asset);
  chara->SetMaster(master);
  chara->InitWithAsset(asset, statId);
  chara->Init();
  return chara;
}

// The player's own lists are stored apart from those of other characters. For another character
// without an entry the load is skipped and the slots stay untouched, while the own lists are
// applied even when they are empty.
void LoadEquipment(Player& player) {
  const DataStorage& store = DataStorage::Instance();
  const int uid = player.UID;
  const bool isMine = store.my_character_info && store.my_character_info->id == uid;
  const auto load = [&](const auto& mine, const auto& byOwner) {
    if (!isMine && !byOwner.Contains(uid)) return;
    player.equipmentSlots().UpdateByStorage((isMine ? mine : byOwner.Get(uid)).ToVector());
  };
  load(store.my_equipslot_info_arr, store.dict_equipslot_info_arr);
  load(store.my_suit_info_arr, store.dict_suit_info_arr);
}

// A stat that the boss lacks is skipped, not created. The modifiers are only added here, so the
// caller has to update the stats afterwards.
void AddBossBonuses(Monster& boss, std::string_view bonuses, StatModifierType type) {
  for (const id_and_float& bonus : DataParserHelper::getIdAndFloatsFromString(bonuses)) {
    const Ref<ActorAttribute>& stat = boss.Stats().GetStat(static_cast<ActorStatType>(bonus.id));
    if (stat) stat->AddModifier(StatModifier::CreateInstance(type, bonus.value));
  }
}

void EquipBossSkills(SkillManager& skills, std::string_view skillIds) {
  skills.ClearSkills(false);
  int slot = 0;
  // The loop walks its own copy of the ids, so parsing another list while a skill is being added
  // cannot disturb it. The slot number rises only for a skill that was really added. With ids 11,
  // 12 and 13, where 12 fails, 11 goes to slot 1 and 13 to slot 2.
  for (const int id : std::vector(DataParserHelper::getIntListFromString(skillIds))) {
    const Ref<Skill> skill = skills.AddSkill(id, 0);
    if (!skill) continue;
    skill->SetLevel(1);
    skills.EquipSkill(SkillCollectionType::PVESkillBag, id, ++slot);
  }
}

// A pet's row names a monster, whose row names the template.
struct PetSource {
  // The members are initialised in the order of their declaration, so `row`, `look` and `asset`
  // must stay in that order, as each is found through the one before. Pet 5 whose row has model
  // 200 reads monster row 200, and a `template_` of 10 there gives template 10. If `asset` is set,
  // the other two are set as well.
  explicit PetSource(int petId)
      : row(Tables().dict_pet_config.Get(petId)),
        look(row ? Tables().dict_monster_config.Get(row->model) : nullptr),
        asset(look ? TemplateOf(look->template_) : nullptr) {}

  Ref<pet_config> row;
  Ref<monster_config> look;
  Ref<CharacterAsset> asset;
};

template <class Kind>
Ref<Kind> MakePet(const PetSource& source, const Ref<Character>& master) {
  // This one check covers the row and the look too, so a caller that gets a pet back may use both
  // without testing them.
  if (!source.asset) return nullptr;
  const Ref<Kind> pet = Take<Kind>(*source.asset);
  // Its stats are laid out by its row and borrow from its master, so both come first.
  pet->SetMaster(master);
  pet->UpdateByPrototype(source.row);
  pet->InitWithAsset(source.asset, 0);
  pet->Init();
  return pet;
}

Ref<FightPet> MakeFightPet(int petId, const Ref<pet_info>& info) {
  const PetSource source(petId);
  const Ref<FightPet> pet = MakePet<FightPet>(source, nullptr);
  if (!pet) return nullptr;
  // Without a record the pet keeps the values from its row and template.
  if (info) pet->UpdateByStorage(info);
  pet->Stats().CreateOrGetAttribute(ActorStatType::SightRange)->SetStatBaseValue(kFightPetSightRange);
  pet->UpdateSkills(*source.row);
  return pet;
}

}  // namespace

Ref<Player> CreatePlayer(int playerUID) {
  const DataStorage& store = DataStorage::Instance();
  const bool isMine = store.my_character_info && store.my_character_info->id == playerUID;
  const Ref<character_info> record = isMine ? store.my_character_info : store.dict_character_info.Get(playerUID);
  if (!record) return nullptr;
  // The template is chosen by the class in the record, not by an id.
  const auto player =
      Make<Player>(CharacterDatabase::Instance().GetByClass(static_cast<CharacterClassType>(record->career)));
  if (!player) return nullptr;

  player->UpdateByStorageData(*record);
  player->InventoryMgr().UpdateByStorage();
  LoadEquipment(*player);
  player->SkillMgr().UpdateByStorage();
  player->PetMgr().UpdateByStorage();
  player->StarFormationMgr().UpdateByStorage();
  // Recovery waits until the equipment is loaded, because worn items change the stats.
  player->Recover(0);
  return player;
}

// The database entry or the config row alone is enough. Where both exist, the entry decides the
// template, name, description and icon. The race comes from the entry only, the scale and attack
// speed from the row only.
Ref<Monster> CreateMonster(int id, int statId) {
  const Ref<CharacterAsset> entry = MonsterDatabase::Instance().GetById(id);
  const Ref<monster_config> row = Tables().dict_monster_config.Get(id);
  if (!entry && !row) return nullptr;
  const Ref<Monster> monster = Make<Monster>(TemplateOf(entry ? entry->TemplateId : row->template_), statId);
  if (!monster) return nullptr;

  monster->MonsterId = id;
  monster->monsterConfig = row;
  monster->Name = entry ? entry->Name : row->name;
  monster->Description = entry ? entry->Description : row->desc;
  monster->IconName = entry ? entry->IconName : row->icon;
  if (entry) monster->Race = entry->Race;
  if (row) monster->ScaleSize = row->scale;
  // A base speed of 0 or less in the row leaves the template's own attack speed in place.
  if (row && row->base_attack_speed > 0) {
    monster->Stats().CreateOrGetAttribute(ActorStatType::AttackSpeed)->SetStatBaseValue(row->base_attack_speed);
  }
  // A monster that starts out dead is reported in the log but still returned.
  if (monster->IsDead()) LogError("HP is 0");
  return monster;
}

// A boss is first made as the monster its row names, with the stats of the row's `stat_id`. Its
// own name then replaces the monster's.
Ref<Monster> CreateBoss(int bossId) {
  const Ref<boss_config> row = Tables().dict_boss_config.Get(bossId);
  const Ref<Monster> boss = row ? CreateMonster(row->monster_id, row->stat_id) : nullptr;
  if (!boss) return nullptr;

  boss->bossConfig = row;
  boss->BossId = row->id;
  boss->Name = row->name;
  boss->Stats().SetCharacterLevel(row->level);
  boss->Level().SetLevel(row->level);
  boss->BasePower = row->power;
  boss->LootExp = row->exp;
  boss->LootGold = row->gold;
  // Flat and percent bonuses are both added before the single update below, and `Recover` follows
  // that update so that it works with the finished stats.
  AddBossBonuses(*boss, row->add_attrib, StatModifierType::StatModifierBaseAdd);
  AddBossBonuses(*boss, row->mul_attrib, StatModifierType::StatModifierBasePercent);
  boss->Stats().UpdateAllStatModifiers();
  boss->Recover(0);
  EquipBossSkills(boss->SkillMgr(), row->skills);
  return boss;
}

Ref<Pet> CreatePet(const Ref<Character>& master, int id) {
  const PetSource source(id);
  const Ref<Pet> pet = MakePet<Pet>(source, master);
  if (!pet) return nullptr;
  pet->MonsterId = source.row->model;
  pet->Name = source.row->name;
  pet->Description = source.row->descripition;
  pet->IconName = source.look->icon;
  pet->UpdateSkills(*source.row);
  return pet;
}

// Only this overload calls `Recover`. The one that takes an id returns the pet without it.
Ref<FightPet> CreateFightPet(const Ref<pet_info>& info) {
  const Ref<FightPet> pet = info ? MakeFightPet(info->pet_id, info) : nullptr;
  if (pet) pet->Recover(0);
  return pet;
}

Ref<FightPet> CreateFightPet(int id, int masterId) {
  // The master id only serves to find the pet's record. The pet itself is made without a master.
  // With id 0 and no player on the field, the lookup goes on with 0.
  if (masterId == 0 && ActorManager::Instance().player()) masterId = ActorManager::Instance().player()->UID;
  return MakeFightPet(id, DataStorage::Instance().dict_pet_info_arr.Get(masterId).Find(&pet_info::pet_id, id));
}

Ref<ElfPet> CreateElfPet(const Ref<Character>& master, int templateId) {
  return Make<ElfPet>(TemplateOf(templateId), 0, master);
}

Ref<Npc> CreateNpc(int id) {
  const Ref<monster_config> row = Tables().dict_monster_config.Get(id);
  const Ref<Npc> npc = row ? Make<Npc>(TemplateOf(row->template_)) : nullptr;
  if (!npc) return nullptr;
  npc->NpcId = id;
  // The row's scale is taken as it is, even if it is 0.
  npc->ScaleSize = row->scale;
  return npc;
}

Ref<Props> CreateProps(int templateId) { return Make<Props>(TemplateOf(templateId)); }

Ref<IconCharacter> CreateIconCharacter(int templateId) { return Make<IconCharacter>(TemplateOf(templateId)); }

// Only the template is taken from the row. Its name, icon and scale are not applied.
Ref<IconCharacter> CreateIconCharacter(const monster_config& config) { return CreateIconCharacter(config.template_); }

}  // namespace tavu::CharacterManager
