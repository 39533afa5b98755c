#pragma once

#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "game/character/character_events.h"
#include "game/character/character_types.h"

namespace tavu {

class ActorStatsCollection;
struct equipslot_info;
struct suit_info;

class EquipmentSlot {
 public:
  const Ref<Equipment>& equipment() const;
  /// The bonuses of its level, star and jewels.
  ActorStatsCollection& Stats();

  /// The body part that shows while the slot is empty.
  std::string DefaultModelName;
};

/// One suit of one character.
class EquipmentSetCollection {
 public:
  /// Empty while the suit gives no bonus.
  Ref<ActorStatsCollection> Stats() const;
};

/// A character's equipment slots and suits.
class EquipmentSlots {
 public:
  /// Empty below level 2.
  static std::string GetSuitEffectName(int level);

  void InitSlots();
  Ref<EquipmentSlot> GetSlot(EquipmentSlotType slotType);
  const std::vector<Ref<EquipmentSetCollection>>& Sets() const;
  void Equip(const Ref<Equipment>& equipment);
  void Remove(EquipmentSlotType slotType);
  void UpdateByStorage(const std::vector<Ref<equipslot_info>>& slotsInfo);
  void UpdateByStorage(const std::vector<Ref<suit_info>>& suitInfos);
  void CopyFrom(EquipmentSlots& slots);
  void UpdateFrom(EquipmentSlots& slots);
  void Recycle();

  Handle<Character> ParentChara;
  Signal<const EquipmentEventArgs&> OnEquip;
  Signal<const EquipmentEventArgs&> OnRemoveEquipment;
  Signal<EquipmentSlot&> OnEquipmentSlotUpdate;
  Signal<EquipmentSlot&> OnEquipmentChange;
};

}  // namespace tavu
