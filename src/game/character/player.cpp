/*
 * Adds to a character what a player has: managers for pets, items and star formations, and stat
 * bonuses from profession, potions, emblem and stamps. UpdateByStorageData updates the bonuses
 * source by source, recalculates the stats once if something changed, and then passes the record
 * to the base class. Power includes that of the pets, and a change of it is sent out for the local
 * player. The managers are made on first use through their accessors; code that mustn't create one
 * tests the member itself.
 */
#include "game/character/player.h"

#include <algorithm>
#include <utility>

#include "data/conditions/data_parser_helper.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "game/character/lazy_part.h"
#include "game/character/stats/character_stats.h"
#include "game/player/items/inventory_manager.h"
#include "game/player/pets/pet_manager.h"
#include "game/player/player_manager.h"
#include "game/player/star_formation_manager.h"
#include "protocol/requests.h"
#include "shell/game_manager.h"
#include "shell/job.h"

namespace tavu {
namespace {

constexpr int kStampsForTierBonus = 3;

Ref<StatModifier> FlatBonus(float value, StatModifierSource source) {
  return StatModifier::CreateInstance(StatModifierType::StatModifierBaseAdd, value, source);
}

}  // namespace

PetManager& Player::PetMgr() { return LazyPart(petMgr_, this); }
InventoryManager& Player::InventoryMgr() { return LazyPart(inventoryMgr_, this); }
StarFormationManager& Player::StarFormationMgr() { return LazyPart(starFormationMgr_, this); }

void Player::UpdateByStorageData(const character_info& info) {
  UID = info.id;
  const DataStorage& store = DataStorage::Instance();
  bool changed = UpdateProfessionBonus(info);
  // With |= the call is made whatever happened before; || would skip it once something had
  // changed.
  changed |= UpdatePotionBonus(info.potion_effect);
  if (const auto prof = store.dict_profession_info.Get(info.id)) changed |= UpdateEmblemInfo(*prof, false);
  if (store.dict_stamp_info_arr.Contains(info.id)) {
    UpdateStampInfo(store.dict_stamp_info_arr.Get(info.id).ToVector(), false);
    // UpdateStampInfo rebuilds its bonuses at each call, so stamps count as a change even if they
    // are the same.
    changed = true;
  }
  if (changed) Stats().UpdateAllStatModifiers();
  // Comes last, because UpdateProfessionBonus compares the record with the profession and rebirth
  // level that the player had before it.
  Character::UpdateByStorageData(info);
}

bool Player::UpdateProfessionBonus(const character_info& info) {
  if (info.profession == ProfessionId() && info.reborn == RebirthLevel()) return false;
  Stats().ClearAllModifiersBySource(StatModifierSource::Profession, false);
  const auto config = PrototypeStorage::Instance().dict_profession_config.Find(
      [&](const profession_config& row) { return row.reborn == info.reborn && row.profession_id == info.profession; });
  // The old bonuses are gone by now, so the stats must be recalculated even without a row.
  if (!config) return true;
  for (const id_and_float& bonus : DataParserHelper::getIdAndFloatsFromString(config->attrib)) {
    const Ref<ActorAttribute>& stat = Stats().GetStat(static_cast<ActorStatType>(bonus.id));
    if (stat && bonus.value != 0) stat->AddModifier(FlatBonus(bonus.value, StatModifierSource::Profession));
  }
  return true;
}

bool Player::UpdatePotionBonus(const std::string& potionEffect) {
  if (potionEffect == lastPotionEffect_) return false;
  lastPotionEffect_ = potionEffect;
  Stats().ClearAllModifiersBySource(StatModifierSource::PotionEffect, false);
  for (const id_and_float& bonus : DataParserHelper::getIdAndFloatsFromString(potionEffect)) {
    Stats().AddModifier(static_cast<ActorStatType>(bonus.id), FlatBonus(bonus.value, StatModifierSource::PotionEffect),
                        false);
  }
  return true;
}

bool Player::UpdateEmblemInfo(const profession_info& prof, bool updateModifier) {
  const auto emblem = PrototypeStorage::Instance().dict_emblem_config.Find([&](const emblem_config& row) {
    return row.career == static_cast<int>(ClassType) && row.grade == prof.emblem_grade && row.star == prof.emblem_star;
  });
  if (emblem) {
    AddAttributes(emblem->attrib, StatModifierSource::EmblemStar, false, true);
    AddAttributes(emblem->grade_attrib, StatModifierSource::EmblemGrade, false, true);
  }
  if (updateModifier) Stats().UpdateAllStatModifiers();
  // Without a row no bonus was touched, so this asks for no recalculation.
  return static_cast<bool>(emblem);
}

void Player::UpdateStampInfo(const std::vector<Ref<stamp_info>>& stampInfos, bool updateModifiers) {
  const PrototypeStorage& tables = PrototypeStorage::Instance();
  const auto addBonus = [&](const auto& row) {
    if (row) AddAttributes(row->attrib, StatModifierSource::Stamp, false, false);
  };
  // Cleared once here, since the rows below all add under the same source.
  Stats().ClearAllModifiersBySource(StatModifierSource::Stamp, false);

  OrderedMap<int, std::vector<int>> levelsByTier;
  for (const Ref<stamp_info>& stamp : stampInfos) {
    if (stamp->slot <= 0) continue;
    if (stamp->level > 0) {
      addBonus(tables.dict_stamp_level_config.Find(
          [&](const stamp_level_config& row) { return row.stamp_id == stamp->stamp_id && row.level == stamp->level; }));
    }
    const Ref<stamp_config> config = tables.dict_stamp_config.Get(stamp->stamp_id);
    // A stamp without a tier level doesn't count towards the set.
    if (config && stamp->tier_level > 0) levelsByTier[config->tier].push_back(stamp->tier_level);
  }
  // A full set is as strong as its weakest stamp.
  for (const auto& [tier, levels] : levelsByTier) {
    // Tier levels 4, 2 and 5 in one tier earn its row for level 2; two stamps alone earn nothing.
    if (std::ssize(levels) < kStampsForTierBonus) continue;
    const int lowest = std::ranges::min(levels);
    addBonus(tables.dict_stamp_tier_config.Find(
        [&](const stamp_tier_config& row) { return row.tier_id == tier && row.tier_level == lowest; }));
  }
  if (updateModifiers) Stats().UpdateAllStatModifiers();
}

// Tests petMgr_ rather than calling PetMgr(), which would create a manager.
int Player::GetPower() { return Character::GetPower() + (petMgr_ ? petMgr_->PetPower() + petMgr_->ElfPower() : 0); }

void Player::TriggerPowerChangeEvent() {
  Character::TriggerPowerChangeEvent();
  SyncPower();
}

void Player::SyncPower() {
  const Ref<character_info> record = DataStorage::Instance().my_character_info;
  if (!GameManager::IsSyncPower || !record || !IsLocalPlayer() || UID != record->id) return;
  // A power equal to the recorded one is not sent.
  if (const int power = Power(); power != record->battle_power) Protocol_character::SyncAttrib(power);
}

bool Player::Die(const Ref<Damage>& damage, bool instantRemove) {
  if (!Character::Die(damage, instantRemove)) return false;
  // While there is a PlayerManager, the local player is not marked here, even for instant removal.
  if (!Recycled() && (!PlayerManager::Instance() || (instantRemove && !IsLocalPlayer()))) IsDeleted = true;
  return true;
}

void Player::CopyFrom(Character& chara) {
  Character::CopyFrom(chara);
  UID = chara.UID;
}

void Player::Recycle() {
  // Keeps the object alive to the end, even if a step below drops the last other reference.
  const Ref<Player> self = RefTo(this);
  RemoveAura();
  Job::Kill(teleportJob_);
  ReleaseActor();
  if (inventoryMgr_) inventoryMgr_->Release();
  if (starFormationMgr_) starFormationMgr_->Recycle();
  if (petMgr_) petMgr_->Recycle();
  Character::Recycle();
  // Dropped only after the base class is done: until then, an accessor called from there finds the
  // old manager instead of making a new one.
  inventoryMgr_ = nullptr;
  starFormationMgr_ = nullptr;
  petMgr_ = nullptr;
  // Otherwise a reused player with the same potion text would be taken as unchanged, and its
  // bonuses skipped.
  lastPotionEffect_.clear();
  ParentManager = nullptr;
  UID = 0;
}

}  // namespace tavu
