/*
 * Builds a pet from its configuration row and its server record, and shows it on its body.
 * UpdateByPrototype stores the row and learns the battle skills; UpdateByStorage then lays the
 * record over it, and needs that row for skills, specials and the main attribute. The results are
 * kept in PetFields, where the owner's side reads what the pet lends. Effects on the body come
 * from a pool, and are handed back when they are replaced or the pet is recycled.
 */
#include "game/player/pets/pet.h"

#include <array>
#include <cmath>
#include <utility>

#include "data/prototype_storage.h"
#include "engine/scene/layers.h"
#include "game/actors/actor.h"
#include "game/actors/effects/effect_manager.h"
#include "game/actors/effects/shadow_on_ground.h"
#include "game/buffs/buff.h"
#include "game/buffs/buff_container.h"
#include "game/character/entity_level.h"
#include "game/player/pets/pet_database.h"
#include "game/player/pets/pet_stats.h"
#include "game/skills/skill.h"
#include "game/skills/skill_manager.h"
#include "shell/scene_pool.h"

namespace tavu {
namespace {

// Awakening rows are keyed by pet and level in one number: pet 12 at level 3 is row 12003. A level
// of 1000 would run into the next pet's rows.
constexpr int kAwakenRowsPerPet = 1000;
constexpr float kRemovalDelay = 0.1f;

const PrototypeStorage& Tables() { return PrototypeStorage::Instance(); }

std::array<int, 3> SkillIds(const pet_config& row) { return {row.skill_1_id, row.skill_2_id, row.skill_3_id}; }

int SkillLevel(const pet_info& info, std::size_t index) {
  const std::array levels{info.battle_skill_1_level, info.battle_skill_2_level, info.battle_skill_3_level};
  return index < levels.size() ? levels[index] : 0;
}

// A missing settings table or a quality outside the four cases gives 1, which leaves the attribute
// unscaled.
float RarityFactor(int rare) {
  const Ref<pet_attrib_rate_setting>& rates = Tables().s_pet_attrib_rate_setting;
  if (!rates) return 1;
  switch (static_cast<ItemQualityType>(rare)) {
    case ItemQualityType::Green:
      return rates->pet_attrib_rate_1;
    case ItemQualityType::Blue:
      return rates->pet_attrib_rate_2;
    case ItemQualityType::Purple:
      return rates->pet_attrib_rate_3;
    case ItemQualityType::Orange:
      return rates->pet_attrib_rate_4;
    default:
      return 1;
  }
}

Ref<pet_attrib_config> AttributeRow(int type, int level) {
  return Tables().dict_pet_attrib_config.Find(
      [&](const pet_attrib_config& row) { return row.attrib_type == type && row.level == level; });
}

// The highest special wins, so the third is tried before the second. The first needs no stars and
// is the fallback, even when its id is 0.
int BestSpecial(const pet_config& row, int bigStar) {
  const Ref<pet_setting>& setting = Tables().s_pet_setting;
  if (row.special_3_id > 0 && bigStar >= setting->pet_unlock_special_3) return row.special_3_id;
  if (row.special_2_id > 0 && bigStar >= setting->pet_unlock_special_2) return row.special_2_id;
  return row.special_id;
}

/// Sets parameters 1, 2... to those of the values that aren't 0.
template <class Target>
void SetParams(Target& target, std::initializer_list<float> values) {
  // The id advances for skipped values too, so a value keeps its position: {0, 5, 0} sets only
  // parameter 2. A parameter whose value is 0 keeps what the target already has.
  int id = 1;
  for (const float value : values) {
    if (value != 0) target.SetParam(id, value);
    ++id;
  }
}

// The handle is empty when the pool has nothing to give under that name, and the callers store it
// as it is. Resetting the local transform puts a reused effect exactly on the body, wherever it
// was last.
Handle<SceneObject> AttachEffect(std::string_view name, Actor& actor) {
  const Handle<SceneObject> effect = ScenePool::GetPooledObject(name);
  if (!effect) return {};
  effect->SetParent(&actor.Object(), Keep::Local);
  effect->GetTransform().ResetLocal();
  effect->SetActive(true);
  return effect;
}

// Leaves the caller's handle empty, so that a second call does nothing and the object can't go
// back to the pool twice.
void ReturnEffect(Handle<SceneObject>& effect) {
  if (effect) ScenePool::ReturnObjectToPool(std::exchange(effect, nullptr));
}

}  // namespace

Ref<pet_special_config> Pet::GetPetSpecialConfig(int specialId, int level) {
  return Tables().dict_pet_special_config.Find(
      [&](const pet_special_config& row) { return row.skill_id == specialId && row.skill_level == level; });
}

Ref<pet_battle_buff_config> Pet::GetPetSelfBuffConfig(int buffId, int level) {
  return Tables().dict_pet_battle_buff_config.Find(
      [&](const pet_battle_buff_config& row) { return row.buff_id == buffId && row.buff_level == level; });
}

Ref<pet_battle_skill_config> Pet::GetBattleSkillConfig(int skillId, int level) {
  return Tables().dict_pet_battle_skill_config.Find(
      [&](const pet_battle_skill_config& row) { return row.skill_id == skillId && row.skill_level == level; });
}

Ref<pet_star_upgrade_config> Pet::GetPetStarUpgradeConfig() const {
  return Tables().dict_pet_star_upgrade_config.Find(
      [&](const pet_star_upgrade_config& row) { return row.big_star == StarBig && row.small_star == StarSmall; });
}

Ref<pet_awaken_upgrade_config> Pet::GetPetAwakenConfig() const {
  return Tables().dict_pet_awaken_upgrade_config.Get(PetId * kAwakenRowsPerPet + AwakeLevel);
}

// The new count is stored before the effect is rebuilt, because ActiveAwakenEffect names the
// effect by it. An unchanged count leaves the running effect alone.
void Pet::SetAwakeBigStar(int stars) {
  if (std::exchange(awakeBigStar_, stars) != stars && OwnerActor) ActiveAwakenEffect(true);
}

Ref<CharacterStats> Pet::CreateStats() { return ObjectPool<PetStats>::Instance().GetObjectFromPool(); }

void Pet::InitWithAsset(const Ref<CharacterAsset>& asset, int statId) {
  Character::InitWithAsset(asset, statId);
  if (asset) petConfig = asset->petConfig;
}

// An unknown id leaves the pet as it was.
void Pet::UpdateByPrototype(int petId) {
  if (const Ref<pet_config> row = Tables().dict_pet_config.Get(petId)) UpdateByPrototype(row);
  PowerDirty = true;
}

// The row and MonsterId must be set before UpdateAttackSpeed, which finds the template through
// them. A pet whose level isn't known yet skips UpdateLevel; InitPet makes up for it once the
// record arrives.
void Pet::UpdateByPrototype(const Ref<pet_config>& row) {
  PetId = row->id;
  PrototypeData = row;
  MonsterId = row->model;
  if (const auto quality = ItemQualityDatabase::Instance().GetById(row->rare)) Quality.InitWithAsset(*quality);
  PosType = row->type != 0 ? PetPositionType::Back : PetPositionType::Front;
  UpdateAttackSpeed();
  if (Level().Level() > 0) UpdateLevel();
  UpdateSkills(*row);
}

// Stars and levels are stored first, since the steps after them read them: the skills are unlocked
// by StarLevel, and InitPet computes from level, stars and awakening.
void Pet::UpdateByStorage(const Ref<pet_info>& info) {
  PetInfo = info;
  StarBig = info->big_star;
  StarSmall = info->small_star;
  StarLevel = info->star;
  Level().SetLevel(info->level);
  AwakeLevel = info->awaken;
  SetAwakeBigStar(info->big_awaken);
  UpdateSkills(*info);
  UpdateBuffs(*info);
  Level().SetExpCurrent(info->exp);
  InitPet();
  Stats().SetCharacterLevel(info->level);
  // A friend's id of 1 or more takes the place of the character's own.
  OwnerUID = info->friend_id >= 1 ? info->friend_id : info->character_id;
  PowerDirty = true;
}

void Pet::InitPet() {
  UpdateLevel();
  UpdateAwaken();
  UpdatePetStats();
}

void Pet::UpdatePetStats() {
  if (auto* stats = dynamic_cast<PetStats*>(&Stats())) stats->UpdatePetStats();
}

// Returning early keeps the previous MainAttribute.
void Pet::UpdateLevel() {
  PowerDirty = true;
  if (!PrototypeData) return;
  const int level = Level().Level();
  // A row for the exact level wins; the row of level 0 serves the levels that have none.
  Ref<pet_attrib_config> row = AttributeRow(PrototypeData->attrib_id, level);
  if (!row) row = AttributeRow(PrototypeData->attrib_id, 0);
  if (!row) return;

  const Ref<pet_star_upgrade_config> star = GetPetStarUpgradeConfig();
  if (star) StarLevel = star->id;
  // The level is raised to the star's rate. At level 9 with rate 1.5, growth is 27; with a bonus
  // of 3 and the head start of 5 that makes 35, and a constant of 2 and a rarity factor of 1.2
  // turn it into 84. Without a star row, rate and bonus are both 1, so the sum is 9 + 1 + 5 = 15.
  const float growth = std::pow(static_cast<float>(level), star ? star->attrib_rate : 1);
  const float bonus = star ? star->attrib_value : 1;
  MainAttribute.statType = static_cast<ActorStatType>(row->attrib_type);
  MainAttribute.statValue = row->attrib_const * (bonus + growth + kGrowthHeadStart) * RarityFactor(PrototypeData->rare);
}

void Pet::UpdateAttackSpeed() {
  PowerDirty = true;
  // The template is looked up only while there is none, and is then kept with the other PetFields.
  if (const auto look = Tables().dict_monster_config.Get(MonsterId); look && !MonsterTemplateAsset) {
    MonsterTemplateAsset = CharacterDatabase::Instance().GetById(look->template_);
  }
  if (!MonsterTemplateAsset || !PrototypeData) return;
  // The animation is made for the template's speed, and is sped up by what is added to it.
  const float base = MonsterTemplateAsset->StatAsset.GetAttribute(ActorStatType::AttackSpeed)->BaseValue;
  const Ref<ActorAttribute> speed = Stats().CreateOrGetAttribute(ActorStatType::AttackSpeed);
  // The old difference has to go first, or repeated calls would pile it up. With a template speed
  // of 1 and a configured speed of 1.5, the base stays 1 and the modifier adds 0.5.
  speed->ClearModifier();
  speed->SetStatBaseValue(base);
  speed->AddModifier(StatModifier::CreateInstance(StatModifierType::StatModifierBaseAdd,
                                                  PrototypeData->attack_speed - base, StatModifierSource::Stats));
  speed->UpdateModifiers();
}

void Pet::UpdateAwaken() {
  // Level 0 looks up no row. The modifiers are recomputed in either case.
  const Ref<pet_awaken_upgrade_config> row = AwakeLevel != 0 ? GetPetAwakenConfig() : nullptr;
  AddAttributes(row ? row->self_attrib : "", StatModifierSource::AwakenPetSelf, false, true);
  Stats().UpdateAllStatModifiers();
}

// Skills start at level 1 here, and the record's levels replace that later. An id of 0 marks an
// unused place.
void Pet::UpdateSkills(const pet_config& row) {
  for (const int id : SkillIds(row)) {
    if (id > 0) SkillMgr().AddSkill(id, 1);
  }
}

void Pet::UpdateSkills(const pet_info& info) {
  // Without a configuration row the ids are all 0, so no level is set. The skills must already be
  // in the bag, where UpdateByPrototype puts them.
  const std::array ids = PrototypeData ? SkillIds(*PrototypeData) : std::array<int, 3>{};
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const Ref<Skill> skill = ids[i] > 0 ? SkillMgr().skillBag().GetSkillById(ids[i], false) : nullptr;
    if (skill) skill->SetLevel(SkillLevel(info, i));
  }
  UpdateSkillsByLevel(info);
}

void Pet::UpdateSkillsByLevel(const pet_info& info) {
  SkillManager& skills = SkillMgr();
  // Both bags are emptied before the early return, so a pet without a star ends up with nothing
  // equipped.
  skills.skillBagPVE().Clear();
  skills.skillBagPVP().Clear();
  PowerDirty = true;
  const Ref<PetStarData> star = StarLevel != 0 ? PetStarDatabase::Instance().GetById(StarLevel) : nullptr;
  if (!star || !PrototypeData) return;

  const std::array ids = SkillIds(*PrototypeData);
  for (std::size_t i = 0; i < std::min(star->SkillLevels.size(), ids.size()); ++i) {
    // The star data only decides whether a skill is unlocked; its level comes from the record. A
    // locked skill leaves its place empty: {1, 0, 1} equips the first and third skills at
    // positions 0 and 2.
    const Ref<Skill> skill = star->SkillLevels[i] > 0 ? skills.skillBag().GetSkillById(ids[i], false) : nullptr;
    if (!skill) continue;
    SetPetBattleSkillParams(*skill, SkillLevel(info, i));
    skills.EquipSkill(SkillCollectionType::PVESkillBag, ids[i], static_cast<int>(i));
    skills.EquipSkill(SkillCollectionType::PVPSkillBag, ids[i], static_cast<int>(i));
  }
}

void Pet::SetPetBattleSkillParams(Skill& skill, int level) {
  skill.SetLevel(level);
  const Ref<pet_battle_skill_config> row = GetBattleSkillConfig(skill.Id(), level);
  if (!row) return;
  SetParams(skill, {row->param_value1, row->param_value2, row->param_value3});
  // These pairs are written after the three values and so override them where the ids meet. Unlike
  // in SetParams, a 0 is written as well.
  for (const auto& [id, value] : DataParserHelper::getIdAndFloatsFromString(row->effect_value)) {
    skill.SetParam(id, value);
  }
}

// Only notes ids and levels. AddPetBuffs puts SelfBuffs on the pet, while the special in
// BattleBuffs reaches the owner through CreateSpecialBuff.
void Pet::UpdateBuffs(const pet_info& info) {
  BattleBuffs.clear();
  if (const int special = PrototypeData ? BestSpecial(*PrototypeData, info.big_star) : 0; special > 0) {
    BattleBuffs.push_back({special, info.battle_special_level});
  }
  SelfBuffs.clear();
  if (info.battle_buff_1 > 0) SelfBuffs.push_back({info.battle_buff_1, info.battle_buff_slot_1_level});
  if (info.battle_buff_2 > 0) SelfBuffs.push_back({info.battle_buff_2, info.battle_buff_slot_2_level});
}

void Pet::AddPetBuffs() {
  // Clearing by source lets this be called again without doubling the buffs, and leaves those from
  // other sources on.
  Buffs().ClearBuffsBySource(BuffSourceType::PetPassiveBuff);
  for (const auto& [id, level] : SelfBuffs) {
    const Ref<Buff> buff = SkillManager::CreateBuff(id);
    if (!buff) continue;
    buff->Level = level;
    buff->SourceType = BuffSourceType::PetPassiveBuff;
    if (const Ref<pet_battle_buff_config> row = GetPetSelfBuffConfig(id, level)) {
      // Negative values are raised to 0, which SetParams then skips. A buff without a row still
      // goes on, with no parameters set here.
      SetParams(*buff,
                {std::max(row->param_value1, 0.f), std::max(row->param_value2, 0.f), std::max(row->param_value3, 0.f)});
    }
    Buffs().AddBuff(buff);
  }
}

// A special's id isn't a buff id: the id and level pick a row, and the row names the buff. The
// source type set here is the one PetManager::UpdatePetBuffs clears by.
Ref<Buff> Pet::CreateSpecialBuff(int specialId, int level) {
  const Ref<pet_special_config> row = GetPetSpecialConfig(specialId, level);
  const Ref<Buff> buff = row ? SkillManager::CreateBuff(row->buff_id) : nullptr;
  if (!buff) return nullptr;
  buff->SourceType = BuffSourceType::PetBuff;
  SetParams(*buff, {row->param_value1, row->param_value2, row->param_value3, row->param_value4, row->param_value5});
  return buff;
}

void Pet::ActiveAwakenEffect(bool show) {
  // The old effect goes back even when nothing new is shown, so this also serves to hide it. The
  // name ends in the star count, such as 2 for two stars.
  ReturnEffect(awakenEffect_);
  if (!show || !OwnerActor || awakeBigStar_ < 1) return;
  awakenEffect_ = AttachEffect("Fx_Skill_Pet_juexing_" + std::to_string(awakeBigStar_), *OwnerActor);
}

void Pet::ActivePetAura() {
  if (!OwnerActor) return;
  // Found before the aura is there, since that has the same component.
  if (const Handle<ShadowOnGround> shadow = OwnerActor->Shadow(); shadow && &shadow->Object() != aura_.Get()) {
    shadow->Object().SetActive(false);
  }
  // An aura that is already attached is kept, and its shadow component is added only once.
  if (!aura_) aura_ = AttachEffect("Fx_PetAura", *OwnerActor);
  if (aura_) aura_->GetOrAddComponent<ShadowOnGround>();
}

void Pet::SetLayerByAlignment() {
  // Without a body, or on another side than the player's, the pet gets the ordinary character
  // layers.
  if (!OwnerActor || ActorAlignment() != Alignment::Player) return Character::SetLayerByAlignment();
  OwnerActor->Object().SetLayer(Layers::Find("Pet"));
}

void Pet::TeleportIn() {
  Character::TeleportIn();
  if (OwnerActor) EffectManager::Instance().SpawnEffect("Fx_Skill_worg_shunyi_01", Position());
}

void Pet::InitConversation() {
  Character::InitConversation();
  AddBalloons(Speaker::Pet, PetId);
}

bool Pet::Die(const Ref<Damage>& damage, bool instantRemove) {
  if (!Character::Die(damage, instantRemove)) return false;
  // The base has accepted the death by now. A pet that was recycled in the course of it must not
  // be scheduled for deletion again.
  if (!Recycled()) DeleteAfter(instantRemove ? 0 : kRemovalDelay);
  return true;
}

void Pet::CopyFrom(Character& chara) {
  Character::CopyFrom(chara);
  if (const auto* pet = dynamic_cast<const Pet*>(&chara)) {
    // Copies just the plain fields. The awakening stars lie outside them, and go through the
    // setter so that this pet's own effect follows. The effect handles aren't copied, since they
    // belong to the other pet's body.
    static_cast<PetFields&>(*this) = *pet;
    SetAwakeBigStar(pet->AwakeBigStar());
  }
  PowerDirty = true;
}

void Pet::Recycle() {
  // Holds a reference, so that the pet outlives the base's recycling and the resets after it.
  const Ref<Pet> self = RefTo(this);
  ReturnEffect(aura_);
  ReturnEffect(awakenEffect_);
  Character::Recycle();
  static_cast<PetFields&>(*this) = {};
  // Set directly rather than by the setter, because the effect has already been returned.
  awakeBigStar_ = 0;
}

}  // namespace tavu
