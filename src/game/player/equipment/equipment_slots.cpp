/*
 * Keeps a character's worn equipment, jewels and suits in step with the server's records. Item
 * records decide what is worn, slot records carry each slot's own state, and suit records set suit
 * levels. Slots are made on demand by GetSlot, which forwards their signals to this object, so a
 * listener needs to subscribe just once. ParentChara must be set before slots or suits are made,
 * because they copy it at creation. RegisterServerEvents starts listening for slot, suit and
 * player level changes, and Recycle ends it.
 */
#include "game/player/equipment/equipment_slots.h"

#include <algorithm>
#include <array>

#include "data/data_storage.h"
#include "data/wire/item_type.h"
#include "game/character/entity_level.h"
#include "game/character/player.h"
#include "game/events.h"
#include "game/player/equipment/equipment_attacher.h"
#include "game/player/equipment/stats_change.h"
#include "game/player/items/item_manager.h"

namespace tavu {
namespace {

// By tier, from 1.
constexpr std::array kEquipmentSuitEffects = {"Fx_Equ_yellow_level_1", "Fx_Equ_yellow_level_2", "Fx_Equ_yellow_level_3",
                                              "Fx_Equ_blue_level_1",   "Fx_Equ_blue_level_2",   "Fx_Equ_blue_level_3",
                                              "Fx_Equ_red_level_1",    "Fx_Equ_red_level_2",    "Fx_Equ_red_level_3"};
// Tier 1 has a table entry but shows no aura; the entry keeps the index equal to the tier minus
// one.
constexpr int kFirstAuraTier = 2;

// Zero and negative numbers fail before the enum check, so a part that passes can be used as a key
// of slots_.
bool IsSlotKind(int part) { return part > 0 && IsEnumDefined(static_cast<EquipmentSlotType>(part)); }

/// Keeps a character from recomputing its bonuses at each step of a bulk update.
class StatsPause {
 public:
  explicit StatsPause(Character& chara) : chara_(chara) { chara_.IsCalculateStats = false; }
  // Sets the flag to true whatever it was before, so pauses must not be nested: the inner one
  // would end the outer one early.
  ~StatsPause() { chara_.IsCalculateStats = true; }

 private:
  Character& chara_;
};

}  // namespace

std::string EquipmentSlots::GetSuitEffectName(int tier) {
  if (tier < kFirstAuraTier) return {};
  // Tiers past the table share its last entry: tier 12 is clamped to 9 and reads index 8, while
  // tier 2 reads index 1. The check above also keeps negative tiers out of the unsigned
  // conversion, where they would turn into huge numbers.
  return kEquipmentSuitEffects[std::min<std::size_t>(tier, kEquipmentSuitEffects.size()) - 1];
}

void EquipmentSlots::InitSlots() {
  for (const EquipmentSlotType type : EnumValues<EquipmentSlotType>()) {
    if (type != EquipmentSlotType::None) GetSlot(type);
  }
}

Ref<EquipmentSlot> EquipmentSlots::GetSlot(EquipmentSlotType slotType) {
  // A new kind gets a null entry here, and the reference lets the assignment below fill it in
  // place.
  Ref<EquipmentSlot>& slot = slots_[slotType];
  if (slot) return slot;
  slot = MakeRef<EquipmentSlot>(slotType);
  slot->ParentChara = ParentChara;
  slot->OnEquipmentSlotUpdate.Add(this, [this](EquipmentSlot& updated) { OnEquipmentSlotUpdate.Raise(updated); });
  slot->OnEquipmentChange.Add(this, [this](EquipmentSlot& changed) { OnEquipmentChange.Raise(changed); });
  return slot;
}

std::vector<Ref<Dress>> EquipmentSlots::Dresses() const {
  std::vector<Ref<Dress>> dresses;
  for (const auto& [type, slot] : slots_) {
    if (const Ref<Dress> dress = slot->equipment().As<Dress>()) dresses.push_back(dress);
  }
  return dresses;
}

void EquipmentSlots::Equip(const Ref<Equipment>& equipment) {
  if (!equipment) return;
  if (equipment->Slot == EquipmentSlotType::None) return LogError("Equipment Slot Error! Name = {}", equipment->Name);
  // Unlike Remove, this does not itself recycle the item that it replaces, nor raise
  // OnRemoveEquipment for it.
  GetSlot(equipment->Slot)->SetEquipment(equipment);
  OnEquip.Raise({equipment});
}

void EquipmentSlots::Remove(EquipmentSlotType slotType) {
  const Ref<EquipmentSlot> slot = GetSlot(slotType);
  // A Ref of its own, because the slot's is cleared below while the item is still needed.
  const Ref<Equipment> item = slot->equipment();
  if (!item) return;
  slot->SetEquipment(nullptr);
  // Listeners run when the slot is already empty but before the item is recycled, so they can
  // still read it.
  OnRemoveEquipment.Raise({item});
  item->Recycle();
}

void EquipmentSlots::EquipJewel(const Ref<Jewel>& jewel, EquipmentSlotType slotType, int slotId) {
  const Ref<JewelSlot> socket = GetSlot(slotType)->GetJewelSlot(slotId);
  // An id outside 0 to 3 yields no socket and is ignored, as a locked one is.
  if (socket && !socket->Locked) socket->SetJewel(jewel);
}

std::vector<Ref<Jewel>> EquipmentSlots::GetEquipedJewels() const {
  std::vector<Ref<Jewel>> jewels;
  for (const auto& [type, slot] : slots_) {
    for (const Ref<JewelSlot>& socket : slot->JewelSlots()) {
      const Ref<Jewel>& jewel = socket->jewel();
      if (!jewel) continue;
      const auto same = std::ranges::find(jewels, jewel->Id, [](const Ref<Jewel>& listed) { return listed->Id; });
      if (same == jewels.end()) {
        // The list shares the worn jewels instead of copying them, so this writes to their own
        // Stack. Starting again from 1 keeps repeated calls from adding up: three jewels with id 7
        // give one entry with Stack 3, however often this is called.
        jewels.emplace_back(jewel)->Stack = 1;
      } else {
        ++(*same)->Stack;
      }
    }
  }
  return jewels;
}

Ref<EquipmentSetCollection> EquipmentSlots::GetSetById(int id) const {
  const auto found = std::ranges::find(sets_, id, [](const Ref<EquipmentSetCollection>& suit) { return suit->Id; });
  return found == sets_.end() ? nullptr : *found;
}

EquipmentSetCollection& EquipmentSlots::GetOrAddSet(int id) {
  if (const Ref<EquipmentSetCollection> known = GetSetById(id)) return *known;
  // The vector holds Refs, so the returned suit stays where it is when later additions make the
  // vector grow.
  EquipmentSetCollection& suit = *sets_.emplace_back(MakeRef<EquipmentSetCollection>());
  suit.InitByPrototype(id);
  suit.ParentChara = ParentChara;
  return suit;
}

void EquipmentSlots::AddEquipmentSet(const EquipmentSet& part) {
  GetOrAddSet(part.SetCollectionId).AddEquipmentSet(part);
}

void EquipmentSlots::UpdateEquipmentSet(const suit_info& info) {
  const auto takeLevel = [&](EquipmentSetCollection& suit) {
    suit.SetLevel(info.level);
    suit.UpdateStats();
  };
  // A record with a suit id changes that suit alone and leaves SuitLevel as it was. Id 0 sets the
  // shared level and hands it to each suit known so far.
  if (info.suit_id != 0) return takeLevel(GetOrAddSet(info.suit_id));
  SuitLevel = info.level;
  for (const Ref<EquipmentSetCollection>& suit : sets_) takeLevel(*suit);
}

void EquipmentSlots::UpdateByStorage(const std::vector<Ref<item_info>>& items) {
  bool changed = false;
  {
    // The inner scope ends the pause before the calculations below, which need the flag back on.
    const StatsPause pause(*ParentChara);
    // Taking off comes first: PutOnListed skips occupied slots, so a swapped item would otherwise
    // block its successor.
    changed = TakeOffUnlisted(items);
    changed |= PutOnListed(items);
  }
  if (!changed) return;
  ParentChara->CalculateEquipment(false);
  ParentChara->CalculateEquipmentsStats();
  // A slot that stays empty must lose its model, and one that a costume covered must get its own back.
  if (ParentChara->OwnerActor) ParentChara->equipmentAttacher().UpdateEquipments();
}

bool EquipmentSlots::TakeOffUnlisted(const std::vector<Ref<item_info>>& items) {
  bool changed = false;
  for (const auto& [type, slot] : slots_) {
    if (!slot->equipment()) continue;
    const auto record = std::ranges::find(items, slot->equipment()->UId, [](const auto& item) { return item->id; });
    // An item stays only if its record names this very slot. One that moved to another slot comes
    // off here and is put on again by PutOnListed.
    if (record != items.end() && (*record)->part == static_cast<int>(type)) continue;
    // Remove empties the slot but keeps its map entry, so the loop over slots_ stays valid.
    Remove(type);
    if (type == EquipmentSlotType::Shifting) {
      ParentChara->SetPrefabName(CharacterModelType::Dress, "");
      if (ParentChara->OwnerActor) ParentChara->ChangeModel();
    }
    changed = true;
  }
  return changed;
}

bool EquipmentSlots::PutOnListed(const std::vector<Ref<item_info>>& items) {
  bool changed = false;
  for (const Ref<item_info>& record : items) {
    // A portrait in use has a part too, but no slot; a worn suit piece names the slot that it enchants, which its
    // slot record carries.
    if (record->part <= 0 || record->part == kAvatarIconPart || record->bag == ENUM_ITEM_TYPE_ENCHANT) continue;
    if (!IsSlotKind(record->part)) {
      LogWarning("Item record {} names the unknown slot {}", record->id, record->part);
      continue;
    }
    // What TakeOffUnlisted left in place is already right, so an unchanged record creates no item
    // and does not count as a change.
    if (GetEquipedItem(static_cast<EquipmentSlotType>(record->part))) continue;
    const Ref<Equipment> equipment = ItemManager::GetItemByStorage(*record).As<Equipment>();
    if (!equipment) {
      LogWarning("Item record {} names the unknown equipment {}", record->id, record->item_id);
      continue;
    }
    // Goes through the character, not this class's Equip, because that one leaves the model alone.
    ParentChara->Equip(equipment);
    changed = true;
  }
  return changed;
}

void EquipmentSlots::UpdateByStorage(const std::vector<Ref<equipslot_info>>& slotsInfo) {
  bool emptied = false;
  {
    const StatsPause pause(*ParentChara);
    // Must precede the slot records; a reset after them could undo what they bring to the suits.
    for (const Ref<EquipmentSetCollection>& suit : sets_) suit->Reset();
    for (const Ref<equipslot_info>& info : slotsInfo) {
      if (!IsSlotKind(info->equip_type)) {
        LogWarning("Slot record {} names the unknown slot {}", info->id, info->equip_type);
        continue;
      }
      const Ref<EquipmentSlot> slot = GetSlot(static_cast<EquipmentSlotType>(info->equip_type));
      // A copy, not a reference: a reference would follow the slot's member, and the comparison
      // below would never see a change.
      const Ref<Equipment> worn = slot->equipment();
      slot->UpdateByStorage(*info);
      emptied |= slot->equipment() != worn;
    }
  }
  if (emptied) {
    // The item records will find nothing left to take off.
    ParentChara->CalculateEquipment(false);
    if (ParentChara->OwnerActor) ParentChara->equipmentAttacher().UpdateEquipments();
  }
  ParentChara->UpdateEquipments();
}

void EquipmentSlots::UpdateByStorage(const std::vector<Ref<suit_info>>& suitInfos) {
  for (const Ref<suit_info>& info : suitInfos) UpdateEquipmentSet(*info);
  if (!suitInfos.empty()) ParentChara->UpdateEquipments();
  // Runs for an empty list too, unlike the update above.
  if (const Handle<Player> player = ParentChara.As<Player>()) player->InitEquipmentSet();
}

void EquipmentSlots::RegisterServerEvents() {
  NotifyMgr::AddListener(Events::StorageMyEquipslotInfoArr, this, &EquipmentSlots::OnServerUpdateEquipmentSlots);
  NotifyMgr::AddListener(Events::GamePlayerLevelUpdate, this, &EquipmentSlots::OnPlayerLevelUpdate);
  NotifyMgr::AddListener(Events::StorageMySuitInfoArr, this, &EquipmentSlots::OnServerUpdateMySuitInfo);
}

void EquipmentSlots::UnRegisterServerEvents() { NotifyMgr::RemoveListeners(this); }

void EquipmentSlots::OnServerUpdateEquipmentSlots() {
  Character& chara = *ParentChara;
  // The former value is put back at the end, so syncing that was already off stays off.
  const bool wasSyncingPower = std::exchange(chara.IsSyncPower, false);
  CharacterStatsChangeArg change;
  change.ChangeSource = StatsChangeSource::EquipmentSlot;
  // Has to be taken before the records are applied, or both snapshots would show the new stats.
  change.MakeBeforeData(chara);
  UpdateByStorage(DataStorage::Instance().my_equipslot_info_arr.ToVector());
  change.MakeAfterData(chara);
  chara.IsSyncPower = wasSyncingPower;
  AnnounceStatsChange(chara, change);
}

void EquipmentSlots::OnServerUpdateMySuitInfo() {
  UpdateByStorage(DataStorage::Instance().my_suit_info_arr.ToVector());
}

void EquipmentSlots::OnPlayerLevelUpdate() {
  for (const auto& [type, slot] : slots_) {
    // The player's level is the cap for slot levels: at player level 30 each slot is given a
    // maximum of 30. The cost list ends at the cap, so it is marked stale and rebuilt when next
    // read.
    slot->SetLevelMax(ParentChara->Level().Level());
    slot->UpgradeLevelupByPrototype();
  }
}

void EquipmentSlots::CopyFrom(EquipmentSlots& other) {
  SuitLevel = other.SuitLevel;
  // Kinds that the other side has no slot for are left untouched, while a slot that is empty there
  // is emptied here. OnEquip and OnRemoveEquipment are not raised.
  for (const auto& [type, otherSlot] : other.slots_) {
    const Ref<EquipmentSlot> slot = GetSlot(type);
    const Ref<Equipment> mine = slot->equipment();
    const Ref<Equipment> theirs = otherSlot->equipment();
    // Copies have no uid, so 0 says nothing about being the same item.
    if (mine && theirs && mine->UId != 0 && mine->UId == theirs->UId) continue;
    // A new item is made so that the two characters never share an instance, and recycling one
    // side's leaves the other's intact.
    const Ref<Equipment> copy = theirs ? ItemManager::CreateItem(theirs->Id).As<Equipment>() : nullptr;
    if (copy) copy->CopyFrom(*theirs);
    slot->SetEquipment(copy);
    if (mine) mine->Recycle();
  }
}

void EquipmentSlots::ClearEvents() {
  OnEquip.Clear();
  OnRemoveEquipment.Clear();
  OnEquipmentSlotUpdate.Clear();
  OnEquipmentChange.Clear();
}

void EquipmentSlots::Recycle() {
  UnRegisterServerEvents();
  // Comes before the slots are torn down, so that no outside listener hears of it through the
  // forwarded signals.
  ClearEvents();
  for (const auto& [type, slot] : slots_) slot->Recycle();
  slots_.clear();
  for (const Ref<EquipmentSetCollection>& suit : sets_) suit->Recycle();
  sets_.clear();
}

}  // namespace tavu
