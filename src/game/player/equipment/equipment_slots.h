#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/character/character_events.h"
#include "game/player/equipment/equipment_slot.h"

namespace tavu {

struct suit_info;

/// A character's equipment slots and suits. The local player's follow the store.
class EquipmentSlots final : public Tracked {
 public:
  /// The aura of a suit tier; empty below 2.
  static std::string GetSuitEffectName(int tier);

  /// Makes a slot of every kind.
  void InitSlots();
  const std::map<EquipmentSlotType, Ref<EquipmentSlot>>& Slots() const { return slots_; }
  /// Made on first use.
  Ref<EquipmentSlot> GetSlot(EquipmentSlotType slotType);
  Ref<Equipment> GetEquipedItem(EquipmentSlotType slotType) { return GetSlot(slotType)->equipment(); }
  /// The costumes that are worn.
  std::vector<Ref<Dress>> Dresses() const;

  /// These leave the model alone; `Character::Equip` and `UnEquip` don't.
  void Equip(const Ref<Equipment>& equipment);
  /// Recycles the item.
  void Remove(EquipmentSlotType slotType);

  /// A locked socket is left alone.
  void EquipJewel(const Ref<Jewel>& jewel, EquipmentSlotType slotType, int slotId);
  /// One of each id, whose `Stack` is set to the number worn.
  std::vector<Ref<Jewel>> GetEquipedJewels() const;

  const std::vector<Ref<EquipmentSetCollection>>& Sets() const { return sets_; }
  /// Empty for a suit that no record has named.
  Ref<EquipmentSetCollection> GetSetById(int id) const;
  void AddEquipmentSet(const EquipmentSet& part);
  void UpdateEquipmentSet(const suit_info& info);

  /// Wears what the character's item records say is worn, and nothing else.
  void UpdateByStorage(const std::vector<Ref<item_info>>& items);
  void UpdateByStorage(const std::vector<Ref<equipslot_info>>& slotsInfo);
  void UpdateByStorage(const std::vector<Ref<suit_info>>& suitInfos);
  void RegisterServerEvents();
  void UnRegisterServerEvents();

  /// Copies the items and the suit level, but no slot's level, star, jewels or suit part.
  void CopyFrom(EquipmentSlots& other);
  void UpdateFrom(EquipmentSlots& other) { CopyFrom(other); }
  void ClearEvents();
  void Recycle();

  Handle<Character> ParentChara;
  /// The level that all suits share.
  int SuitLevel = 0;
  Signal<const EquipmentEventArgs&> OnEquip;
  Signal<const EquipmentEventArgs&> OnRemoveEquipment;
  Signal<EquipmentSlot&> OnEquipmentSlotUpdate;
  Signal<EquipmentSlot&> OnEquipmentChange;

 private:
  EquipmentSetCollection& GetOrAddSet(int id);
  bool TakeOffUnlisted(const std::vector<Ref<item_info>>& items);
  bool PutOnListed(const std::vector<Ref<item_info>>& items);
  void OnServerUpdateEquipmentSlots();
  void OnServerUpdateMySuitInfo();
  void OnPlayerLevelUpdate();

  std::map<EquipmentSlotType, Ref<EquipmentSlot>> slots_;
  std::vector<Ref<EquipmentSetCollection>> sets_;
};

}  // namespace tavu
