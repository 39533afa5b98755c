/*
 * Puts equipment on and takes it off, and turns what is worn into stats and power. Bonuses reach
 * the character as cloned modifiers that carry their source. A recalculation clears its sources
 * first and then copies the bonuses again, so they do not pile up. Power is worked out from the
 * stats when it is asked for and `PowerDirty` is set.
 */
#include "data/conditions/data_parser_helper.h"
#include "game/character/character.h"
#include "game/character/stats/character_stats.h"
#include "game/player/equipment/equipment_attacher.h"
#include "game/player/equipment/equipment_slots.h"
#include "game/player/items/item.h"
#include "game/skills/skill_manager.h"

namespace tavu {
namespace {

using Source = StatModifierSource;

std::vector<Ref<EquipmentSlot>> AllSlots(EquipmentSlots& slots) {
  std::vector<Ref<EquipmentSlot>> all;
  for (const EquipmentSlotType type : EnumValues<EquipmentSlotType>()) {
    if (type != EquipmentSlotType::None) all.push_back(slots.GetSlot(type));
  }
  return all;
}

// Clones are added because the originals stay with the item, while the character's copies are
// cleared at the next recalculation. The stats are not updated here, which is left to the caller.
void CopyAllModifiers(const ActorAttribute& from, ActorStatsCollection& to) {
  for (const Ref<StatModifier>& modifier : from.StatMods()) to.AddModifier(from.StatType, modifier->Clone(), false);
}

// The source filter keeps a call to the kinds its caller has cleared. Modifiers worth 0 are left
// out, as they would add nothing.
void CopyBonuses(const ActorStatsCollection& from, std::initializer_list<Source> sources, ActorStatsCollection& to) {
  for (const Ref<ActorAttribute>& stat : from.Stats()) {
    for (const Ref<StatModifier>& modifier : stat->StatMods()) {
      if (modifier->Value() != 0 && std::ranges::count(sources, modifier->Source) > 0) {
        to.AddModifier(stat->StatType, modifier->Clone());
      }
    }
  }
}

}  // namespace

void Character::Equip(const Ref<Equipment>& equipment) {
  // Taking an item off recycles it, so one that is already worn must stay on.
  const Ref<EquipmentSlot> slot = equipmentSlots().GetSlot(equipment->Slot);
  if (slot->equipment() != equipment) UnEquip(equipment->Slot);
  equipmentSlots().Equip(equipment);
  // The attacher works from the slot, so the slot has to be filled first.
  equipmentAttacher().Equip(*slot);
}

// A shape replaces the whole model, other dresses are attached to the present one. Without a body
// the shape's name is kept, and the next `ChangeModel` finds it.
void Character::EquipDress(const Ref<Dress>& dress) {
  const bool isShape = dress->Slot == EquipmentSlotType::Shifting;
  if (isShape) SetPrefabName(CharacterModelType::Dress, dress->PrefabName);
  equipmentSlots().Equip(dress);
  if (!isShape) {
    equipmentAttacher().Equip(*equipmentSlots().GetSlot(dress->Slot));
  } else if (OwnerActor) {
    ChangeModel();
  }
}

void Character::UnEquip(EquipmentSlotType slotType) {
  if (slotType == EquipmentSlotType::None) return;
  const Ref<EquipmentSlot> slot = equipmentSlots().GetSlot(slotType);
  if (!slot->equipment()) return;
  equipmentSlots().Remove(slotType);
  // The slot is already empty here, so the attacher gets to show the empty state.
  equipmentAttacher().Equip(*slot);
}

void Character::InitWeaponTrail() {
  if (OwnerActor) equipmentAttacher().ActiveTrails(EquipmentSlotType::Weapon);
}

void Character::RemoveWeaponTrail() {
  if (OwnerActor) equipmentAttacher().RemoveTrials(EquipmentSlotType::Weapon);
}

// For kinds other than players and pets the update changes nothing, so a boss keeps the
// `BasePower` given by its row.
int Character::Power() {
  if (PowerDirty) {
    UpdatePower(false);
    PowerDirty = false;
  }
  return GetPower();
}

// The skill part is read afresh on each call and is not stored in `BasePower`. A base of 100 and
// skills worth 20 give 120.
int Character::GetPower() { return BasePower + (parts_.skills ? parts_.skills->SkillPower() : 0); }

void Character::UpdatePower(bool forceUpdate) {
  if (!forceUpdate && CharaType() != CharacterType::Player && CharaType() != CharacterType::Pet) return;
  const int before = GetPower();
  BasePower = Stats().ComputePower();
  // The event is raised only for the local player with a body, and only if the total has really
  // changed.
  if (OwnerActor && IsSyncPower && IsLocalPlayer() && GetPower() != before) TriggerPowerChangeEvent();
}

// Covers the attributes of the items themselves. With `update` false the stats stay out of date
// until the caller updates them, which saves work when more changes follow.
void Character::CalculateEquipment(bool update) {
  if (!IsCalculateStats) return;
  CharacterStats& stats = Stats();
  stats.ClearAllModifiersBySource(Source::Equipment, false);
  for (const Ref<EquipmentSlot>& slot : AllSlots(equipmentSlots())) {
    const Ref<Equipment> item = slot->equipment();
    if (!item) continue;
    if (item->MainAttribute().StatValue() != 0) CopyAllModifiers(item->MainAttribute(), stats);
    for (const Ref<ActorAttribute>& stat : item->Stats().Stats()) CopyAllModifiers(*stat, stats);
  }
  if (update) stats.UpdateAllStatModifiers();
}

void Character::CalculateEquipmentsStats() {
  if (!IsCalculateStats) return;
  CharacterStats& stats = Stats();
  // These four must match the sources copied below. One that is copied but not cleared would be
  // added again on every call.
  for (const Source source : {Source::EquipmentSlot, Source::EquipmentSet, Source::Jewel, Source::EquipmentSlotStar}) {
    stats.ClearAllModifiersBySource(source, false);
  }
  for (const Ref<EquipmentSlot>& slot : AllSlots(equipmentSlots())) {
    CopyBonuses(slot->Stats(), {Source::EquipmentSlot, Source::Jewel, Source::EquipmentSlotStar}, stats);
  }
  for (const Ref<EquipmentSetCollection>& suit : equipmentSlots().Sets()) {
    if (const auto bonuses = suit->Stats()) CopyBonuses(*bonuses, {Source::EquipmentSet}, stats);
  }
  stats.UpdateAllStatModifiers();
}

// The stats are finished before the event, so listeners read the new values.
void Character::UpdateEquipments() {
  CalculateEquipmentsStats();
  OnEquipmentChange.Raise();
}

void Character::AddAttributes(std::string_view attribs, Source source, bool updateModifier, bool clearSource) {
  // With `clearSource` the new list replaces the earlier bonuses of that source. Without it, it is
  // added on top of them.
  if (clearSource) Stats().ClearAllModifiersBySource(source, updateModifier);
  for (const AttribData& entry : DataParserHelper::GetAttribDataList(attribs)) {
    Stats().AddModifier(entry.statType, StatModifier::CreateInstance(entry.modType, entry.statValue, source), false);
  }
}

}  // namespace tavu
