/*
 * Loads the equipment slot assets and then lets the upgrade table choose the stat that each slot's
 * level raises.
 */
#include "game/player/equipment/equipment_slot_database.h"

#include "data/prototype_storage.h"
#include "engine/core/reflect.h"

namespace tavu {

TAVU_REFLECT(EquipmentSlotAsset, BaseDatabaseAsset, StatType, LevelMaxRatio, LevelRatio);

void EquipmentSlotDatabase::UpdateByPrototype() {
  BaseDatabase::UpdateByPrototype();
  const auto& upgrades = PrototypeStorage::Instance().dict_equipslot_upgrade_config;
  for (const Ref<EquipmentSlotAsset>& slot : Objects()) {
    const Ref<equipslot_upgrade_config> row = upgrades.Find(&equipslot_upgrade_config::part, slot->Id);
    // A slot without a row in the table keeps the stat type that its asset already had.
    if (row) slot->StatType = static_cast<ActorStatType>(row->effect_type);
  }
}

}  // namespace tavu
