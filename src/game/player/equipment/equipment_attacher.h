#pragma once

#include "engine/core/signal.h"
#include "game/character/character_events.h"
#include "game/character/character_types.h"

namespace tavu {

class Character;
class EquipmentSlot;

/// Shows what a character wears on its model.
class EquipmentAttacher {
 public:
  void Init(Character& chara);
  void Equip(EquipmentSlot& slot);
  void UpdateEquipments();
  void ActiveTrails(EquipmentSlotType slotType);
  void RemoveTrials(EquipmentSlotType slotType);
  void Release();

  Signal<const EquipmentEventArgs&> OnEquipModelChange;
};

}  // namespace tavu
