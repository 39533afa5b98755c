/*
 * Turns a player's pet and wing records into slotted pets, an elf, and the attributes, buffs and
 * power they give their owner. An update first strips what the same source gave before, then
 * applies the new state and recomputes the stats once at the end. Power syncing is off meanwhile,
 * and afterwards the change is announced for the local player. The pets themselves live in the
 * collection and outlast their slots, which only refer to them.
 */
#include "game/player/pets/pet_manager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/core/log.h"
#include "game/actors/actor_manager.h"
#include "game/buffs/buff.h"
#include "game/buffs/buff_container.h"
#include "game/character/character_manager.h"
#include "game/character/entity_level.h"
#include "game/character/player.h"
#include "game/character/stats/character_stats.h"
#include "game/events.h"
#include "game/player/equipment/stats_change.h"
#include "game/player/flat_bonuses.h"
#include "game/player/owned_records.h"
#include "game/player/pets/pet.h"
#include "game/player/player_manager.h"
#include "game/skills/skill.h"
#include "game/skills/skill_manager.h"

namespace tavu {
namespace {

// The wing record in this slot names the elf; wings in other slots don't matter here.
constexpr int kElfWingSlot = 8;

const DataStorage& Store() { return DataStorage::Instance(); }
const PrototypeStorage& Tables() { return PrototypeStorage::Instance(); }

/// What the fight pet's damage is worth.
int FightPower(Pet& pet) {
  // Without a star row there is no growth rate, and the pet is worth 0.
  const Ref<pet_star_upgrade_config> star = pet.GetPetStarUpgradeConfig();
  if (!star) return 0;
  // Buffs and skills add to one rate rather than multiplying. Only skills equipped in the PVE bag
  // count, so those a star hasn't unlocked add nothing.
  float rate = 1;
  for (const auto& [id, level] : pet.SelfBuffs) {
    if (const auto row = Pet::GetPetSelfBuffConfig(id, level)) rate += row->battle_power_rate;
  }
  for (const Ref<Skill>& skill : pet.SkillMgr().skillBagPVE().Skills()) {
    if (!skill || skill->Level() <= 0) continue;
    if (const auto row = Pet::GetBattleSkillConfig(skill->Id(), skill->Level())) rate += row->battle_power_rate;
  }
  // At level 9 with a star rate of 1.5, growth is 27, and 32 with the head start. A quality ratio
  // of 1.5, a rate of 1.25 and a setting of 2 make that 120.
  const float growth = std::pow(static_cast<float>(pet.Level().Level()), star->attrib_rate);
  return RoundToInt((growth + Pet::kGrowthHeadStart) * pet.Quality.QualityRatio * rate *
                    Tables().s_pet_setting->pet_dps_to_battle_power);
}

}  // namespace

Ref<Pet> PetCollection::GetPetById(int petId) const {
  const auto found = std::ranges::find(pets_, petId, [](const Ref<Pet>& pet) { return pet->PetId; });
  return found != pets_.end() ? *found : nullptr;
}

// A pet is created once per id, and later calls return the one held. A failed creation is passed
// on as empty and not stored.
Ref<Pet> PetCollection::AddPet(const Ref<Character>& master, int petId) {
  if (const Ref<Pet> held = GetPetById(petId)) return held;
  const Ref<Pet> pet = CharacterManager::CreatePet(master, petId);
  if (pet) pets_.push_back(pet);
  return pet;
}

void PetCollection::Clear() {
  // The list is emptied before the first pet is recycled, so nothing that runs meanwhile finds a
  // recycled pet in it.
  for (const Ref<Pet>& pet : std::exchange(pets_, {})) pet->Recycle();
}

PetManager& PetManager::Instance() { return PlayerManager::LocalPlayer()->PetMgr(); }

PetManager::PetManager() {
  for (int key = 0; key < kSlotCount; ++key) {
    slots_[key] = MakeRef<PetSlot>();
    // Keys count from 0 and slot ids from 1, as in the records: key 0 is slot 1.
    slots_[key]->Id = key + 1;
  }
}

int PetManager::ElfPower() const { return elf_ ? elf_->battle_power : 0; }

void PetManager::RegisterServerEvents() {
  // The listeners hand over the `my_` lists directly; choosing the list by owner is left to
  // UpdateByStorage without arguments.
  NotifyMgr::AddListener(Events::StorageMyPetInfoArr, this, [this] { UpdateByStorage(Store().my_pet_info_arr); });
  NotifyMgr::AddListener(Events::StorageMyWingInfoArr, this, [this] { UpdateByStorage(Store().my_wing_info_arr); });
}

void PetManager::UnRegisterServerEvents() { NotifyMgr::RemoveListeners(this); }

void PetManager::UpdateByStorage() {
  // When the store has no records for this owner, the pets stay as they are.
  if (const auto records = RecordsOf(*ParentChara, Store().my_pet_info_arr, Store().dict_pet_info_arr)) {
    UpdateByStorage(*records);
  }
  UpdateElvesByStorage();
}

void PetManager::UpdateElvesByStorage() {
  if (const auto records = RecordsOf(*ParentChara, Store().my_wing_info_arr, Store().dict_wing_info_arr)) {
    UpdateByStorage(*records);
  }
}

void PetManager::UpdateByStorage(const RecordList<pet_info>& records) {
  const Ref<Player> owner = RefTo(ParentChara.Get());
  // The previous setting is kept and put back, so that a caller who had already switched syncing
  // off finds it still off.
  const bool wasSyncing = std::exchange(owner->IsSyncPower, false);
  CharacterStatsChangeArg change;
  change.ChangeSource = StatsChangeSource::Pet;
  // Must come before the modifiers are cleared, or the comparison would start from stats without
  // the pets.
  change.MakeBeforeData(*owner);
  owner->Stats().ClearAllModifiersBySource(StatModifierSource::Pet, false);
  // A star bonus that is taken away counts as much as one that is given.
  bool changed = HasAnyPetMoved(records) || hasStarBonus_;
  ClearSlots();

  int starCount = 0;
  for (const Ref<pet_info>& record : records) {
    // Stars count for pets outside the slots too, and even for a record whose pet is unknown: 3, 2
    // and 4 make 9.
    starCount += record->big_star;
    const Ref<Pet> pet = pets_.AddPet(owner, record->pet_id);
    if (!pet) {
      LogWarning("Pet record {} names the unknown pet {}", record->id, record->pet_id);
      continue;
    }
    const int oldLevel = pet->Level().Level();
    // The configuration has to be in place before the record, which takes its skills, special and
    // main attribute from it.
    pet->UpdateByPrototype(record->pet_id);
    pet->UpdateByStorage(record);
    if (!PlaceInSlot(pet, record->slot)) continue;
    changed = true;
    // If several slotted pets changed level, the last one is reported.
    if (pet->Level().Level() != oldLevel) change.ChangeId = pet->PetId;
  }
  changed |= UpdateStarCountAttributes(starCount);
  ActorManager::Instance().UpdatePets(owner);
  // Comes after the slots are filled, as it sums over them, and before the power is measured
  // again.
  UpdatePetPower();
  if (changed) owner->Stats().UpdateAllStatModifiers();
  owner->IsSyncPower = wasSyncing;

  if (owner->IsLocalPlayer()) {
    change.MakeAfterData(*owner);
    // The power can move without any attribute changing, for instance through a skill or special,
    // so it is compared as well.
    if (changed || change.PowerAfter != change.PowerBefore)
      AnnounceStatsChange(*owner, change, Events::GamePlayerPetChange);
  }
  TriggerOnServerPetUpdate();
}

bool PetManager::HasAnyPetMoved(const RecordList<pet_info>& records) const {
  return std::ranges::any_of(slots_, [&](const auto& entry) {
    const PetSlot& slot = *entry.second;
    if (!slot.pet) return false;
    // A pet whose record is gone counts as moved. Pets entering an empty slot aren't noticed here,
    // but by PlaceInSlot.
    const Ref<pet_info> record = records.Find(&pet_info::pet_id, slot.pet->PetId);
    return !record || record->slot != slot.Id;
  });
}

/// True if the owner gains an attribute by it.
bool PetManager::PlaceInSlot(const Ref<Pet>& pet, int slotId) {
  // A slot below 1 means the pet isn't placed, and passes without a warning.
  if (slotId > kSlotCount) LogWarning("Pet {} is in the unknown slot {}", pet->PetId, slotId);
  if (slotId < 1 || slotId > kSlotCount) return false;
  // The pet takes the slot even if it lends nothing and the result is false.
  slots_[slotId - 1]->pet = pet;
  const AttribData& lent = pet->MainAttribute;
  if (lent.statType == ActorStatType::None || lent.statValue <= 0) return false;
  AddFlatBonus(ParentChara->Stats(), lent.statType, lent.statValue, StatModifierSource::Pet);
  return true;
}

bool PetManager::UpdateStarCountAttributes(int starCount) {
  CharacterStats& stats = ParentChara->Stats();
  stats.ClearAllModifiersBySource(StatModifierSource::PetStar, false);
  Ref<pet_star_buff_config> earned;
  for (const Ref<pet_star_buff_config>& row : Tables().dict_pet_star_buff_config) {
    // Relies on rows in rising star order. The last one reached replaces those before it: with
    // rows for 5, 10 and 20 stars, 12 stars earn only the row for 10.
    if (starCount <= 0 || row->star > starCount) break;
    earned = row;
  }
  hasStarBonus_ = static_cast<bool>(earned);
  if (!earned) return false;
  for (const auto& [type, amount] : DataParserHelper::getIdAndNumsFromString(earned->attrib)) {
    AddFlatBonus(stats, static_cast<ActorStatType>(type), static_cast<float>(amount), StatModifierSource::PetStar);
  }
  // True whenever a bonus is held, not only when it differs from the last one.
  return true;
}

std::vector<Ref<Pet>> PetManager::SlottedPets() const {
  std::vector<Ref<Pet>> pets;
  for (const auto& [key, slot] : slots_) {
    if (slot->pet) pets.push_back(slot->pet);
  }
  return pets;
}

int PetManager::UpdatePetPower() {
  // Specials count for the pets in the slots, but damage only for the fight pet.
  petPower_ = 0;
  for (const Ref<Pet>& pet : SlottedPets()) {
    for (const auto& [id, level] : pet->BattleBuffs) {
      if (const auto row = Pet::GetPetSpecialConfig(id, level)) petPower_ += row->battle_power;
    }
  }
  if (const Ref<Pet> fighter = GetFightPet()) petPower_ += FightPower(*fighter);
  return petPower_;
}

void PetManager::UpdateByStorage(const RecordList<wing_info>& records) {
  const Ref<Player> owner = RefTo(ParentChara.Get());
  // Measured before the old elf's buffs and attributes are taken away.
  const int powerBefore = owner->GetPower();
  const bool wasSyncing = std::exchange(owner->IsSyncPower, false);
  owner->Buffs().ClearBuffsBySource(BuffSourceType::ElfPetBuff);
  owner->Stats().ClearAllModifiersBySource(StatModifierSource::ElfPet, false);

  const Ref<wing_info> worn = records.Find(&wing_info::slot, kElfWingSlot);
  // With no wing worn, no row matches, which leaves the elf empty and its former gifts removed.
  elf_ = Tables().dict_wing_config.Find([&](const wing_config& row) {
    return worn && row.type == worn->wing_type && row.inner_level == worn->inner_level;
  });
  if (worn && !elf_) LogWarning("Wing record {} names the unknown elf {}", worn->id, worn->wing_type);
  if (owner->OwnerActor) ActorManager::Instance().UpdateElfPets(owner, elf_);
  if (elf_) {
    // The two buffs need the owner's body and are skipped without it, whereas the attributes apply
    // regardless.
    AddElfBuff(elf_->special_id, elf_->special_level);
    AddElfBuff(elf_->buff_id, elf_->buff_level);
    AddFlatBonuses(owner->Stats(), elf_->attrib, StatModifierSource::ElfPet);
  }
  owner->Stats().UpdateAllStatModifiers();
  // Restored only after the recomputation, so that the power change is reported once, below.
  owner->IsSyncPower = wasSyncing;
  // Recomputing the stats would miss a change of the elf's own power.
  if (wasSyncing && owner->OwnerActor && owner->IsLocalPlayer() && owner->GetPower() != powerBefore) {
    owner->TriggerPowerChangeEvent();
  }
}

void PetManager::AddElfBuff(int buffId, int level) {
  const Ref<Buff> buff = buffId > 0 && ParentChara->OwnerActor ? SkillManager::CreateBuff(buffId) : nullptr;
  if (!buff) return;
  buff->SetupParamsByLevel(level);
  // The next wing update finds the buff by this source and removes it.
  buff->SourceType = BuffSourceType::ElfPetBuff;
  ParentChara->Buffs().AddBuff(buff);
}

void PetManager::UpdatePetAttributes() {
  // Only the owner's share of awakening is handled here; the pet's own share is applied by
  // Pet::UpdateAwaken under another source.
  ParentChara->Stats().ClearAllModifiersBySource(StatModifierSource::AwakenPet, false);
  for (const Ref<Pet>& pet : SlottedPets()) {
    if (const auto row = pet->GetPetAwakenConfig()) {
      ParentChara->AddAttributes(row->owner_attrib, StatModifierSource::AwakenPet, false, false);
    }
  }
  ParentChara->Stats().UpdateAllStatModifiers();
}

void PetManager::UpdatePetBuffs() {
  ParentChara->Buffs().ClearBuffsBySource(BuffSourceType::PetBuff);
  for (const Ref<Pet>& pet : SlottedPets()) {
    for (const auto& [id, level] : pet->BattleBuffs) {
      const Ref<Buff> buff = Pet::CreateSpecialBuff(id, level);
      if (!buff) continue;
      // The caster is set before the buff goes on, so the owner's buffs never receive one without
      // it.
      buff->SetCaster(pet);
      ParentChara->Buffs().AddBuff(buff);
    }
  }
}

bool PetManager::ClearSlots() {
  const bool heldAny = !SlottedPets().empty();
  // The pets stay in the collection, and can be placed again without being created anew.
  for (const auto& [key, slot] : slots_) slot->pet = nullptr;
  return heldAny;
}

void PetManager::Recycle() {
  elf_ = nullptr;
  petPower_ = 0;
  hasStarBonus_ = false;
  // Slots let go first, so that none still refers to a pet that has been recycled.
  ClearSlots();
  pets_.Clear();
  OnServerPetUpdate.Clear();
}

}  // namespace tavu
