/*
 * Works out the bonus that the worn parts of a suit give. Tiers are built from the effects of a
 * `suit_config` row at the suit level, or from an asset for display. Adding a part sets the level,
 * which may rebuild the tiers, and then sums the reached ones into `stats_`. The tiers are pooled
 * stats, so they are recycled whenever they are replaced.
 */
#include "game/player/equipment/equipment_set.h"

#include <algorithm>

#include "data/conditions/data_parser_helper.h"
#include "data/prototype_storage.h"
#include "engine/core/reflect.h"
#include "game/character/character.h"
#include "game/player/equipment/equipment_slots.h"

namespace tavu {

TAVU_REFLECT(EquipmentSetAsset, BaseDatabaseAsset, Attributes);

void EquipmentSet::UpdateByStorage(const enchant_config& row) {
  Id = row.id;
  Name = row.name;
  Setup(row.suitid, static_cast<EquipmentSlotType>(row.part));
}

void EquipmentSetCollection::InitWithAsset(const EquipmentSetAsset& asset) {
  Id = asset.Id;
  Name = asset.Name;
  ClearAttributes();
  for (const Ref<AttributeSimpleAsset>& bonus : asset.Attributes) {
    EquipmentStats& tier = AddTier();
    // A suit made by `CreateEquipmentSetInstance` has no wearer at this point, so its tiers skip
    // this step.
    if (ParentChara) tier.ConfigurateStats(static_cast<int>(ParentChara->ClassType));
    tier.AddBonus(bonus->StatType, bonus->Value, StatModifierSource::None);
  }
  sets_.clear();
}

void EquipmentSetCollection::InitByPrototype(int id) {
  // The same suit isn't read twice. `Recycle` sets the id back to 0, so that a reused collection
  // reads its rows again.
  if (id == Id) return;
  Id = id;
  for (const Ref<suit_config>& row : PrototypeStorage::Instance().dict_suit_config.FindAll(&suit_config::suit_id, id)) {
    Name = row->name;
    CollectionMax = row->maxnum;
    // Keyed by suit level; a later row for the same level replaces the earlier one.
    configs_[row->level] = row;
  }
}

int EquipmentSetCollection::Level() const { return ParentChara ? ParentChara->equipmentSlots().SuitLevel : level_; }

void EquipmentSetCollection::SetLevel(int level) {
  if (level == level_) return;
  level_ = level;
  // Without a row for the level, the tiers of the level before stay.
  if (const Ref<suit_config> row = ValueOr(configs_, level)) UpdateByConfig(*row);
}

void EquipmentSetCollection::UpdateByConfig(const suit_config& row) {
  ClearAttributes();
  // An empty effect still makes a tier, so that a tier's index keeps matching the number of parts.
  for (const std::string* effect : {&row.effect1, &row.effect2, &row.effect3, &row.effect4, &row.effect5, &row.effect6,
                                    &row.effect7, &row.effect8}) {
    SetupAttribute(*effect);
  }
}

void EquipmentSetCollection::SetupAttribute(std::string_view effect) {
  EquipmentStats& tier = AddTier();
  for (const auto [type, amount] : DataParserHelper::getIdAndNumsFromString(effect)) {
    if (amount < 1) continue;
    tier.AddBonus(static_cast<ActorStatType>(type), static_cast<float>(amount), StatModifierSource::EquipmentSet);
  }
}

EquipmentStats& EquipmentSetCollection::AddTier() {
  EquipmentStats& tier = *attributes_.emplace_back(EquipmentStats::Create());
  tier.InitWithCharacter(ParentChara);
  return tier;
}

void EquipmentSetCollection::ClearAttributes() {
  for (const Ref<EquipmentStats>& tier : attributes_) tier->Recycle();
  attributes_.clear();
}

void EquipmentSetCollection::AddEquipmentSet(const EquipmentSet& part) {
  // A slot holds one part. The same suit again changes nothing, while a part of another suit
  // replaces the old one and doesn't raise the count.
  const auto worn = std::ranges::find(sets_, part.SlotType, &EquipmentSet::SlotType);
  if (worn != sets_.end()) {
    if (worn->SetCollectionId == part.SetCollectionId) return;
    sets_.erase(worn);
  }
  sets_.push_back(part);
  // The level comes first, since it may replace the tiers that `UpdateStats` adds up.
  SetLevel(Level());
  UpdateStats();
}

void EquipmentSetCollection::UpdateStats() {
  stats_->Clear();
  // The last tier is beyond reach: only seven slots take a part.
  const auto reached = std::min(std::ssize(sets_), std::ssize(attributes_) - 1);
  for (int tier = 0; tier < reached; ++tier) {
    for (const Ref<ActorAttribute>& stat : attributes_[tier]->Stats()) {
      stats_->AddBonus(stat->StatType, stat->StatValue(), StatModifierSource::EquipmentSet);
    }
  }
}

// The tiers and the level stay, so parts can be added again at once.
void EquipmentSetCollection::Reset() {
  stats_->Clear();
  sets_.clear();
}

void EquipmentSetCollection::Recycle() {
  Reset();
  ClearAttributes();
  ParentChara = nullptr;
  Id = 0;
}

void EquipmentSetDatabase::UpdateByPrototype() {
  BaseDatabase::UpdateByPrototype();
  for (const Ref<suit_config>& row : PrototypeStorage::Instance().dict_suit_config) GetOrAdd(row->id)->Name = row->name;
}

Ref<EquipmentSetCollection> EquipmentSetDatabase::CreateEquipmentSetInstance(int id) const {
  const Ref<EquipmentSetAsset> asset = GetById(id);
  if (!asset) {
    LogInfo("No set data. id: {}", id);
    return nullptr;
  }
  const auto suit = MakeRef<EquipmentSetCollection>();
  suit->InitWithAsset(*asset);
  return suit;
}

}  // namespace tavu
